#include "convert/output_stream_holder.h"

IPdfStream* COutputStreamHolder::GetStream() { return task_ ? task_->OpenOutputFile() : nullptr; }
