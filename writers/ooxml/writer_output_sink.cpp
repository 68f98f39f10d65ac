#include "writers/ooxml/writer_output_sink.h"

CWriterOutputSink::~CWriterOutputSink() {
  if (stream_) stream_->Release();
}

void CWriterOutputSink::SetStream(IPdfStream* stream) {
  if (stream) stream->AddRef();
  IPdfStream* previous = stream_;
  stream_ = stream;
  if (previous) previous->Release();
}

int64_t CWriterOutputSink::GetPosition() { return stream_ ? stream_->GetPosition() : -1; }

bool CWriterOutputSink::Seek(int64_t offset, int32_t origin) {
  // The library's streams answer the new position, so only -1 is a failure.
  return stream_ && stream_->Seek(offset, origin) != -1;
}

size_t CWriterOutputSink::Write(const void* buffer, size_t size) {
  if (!stream_) return 0;
  uint64_t written = stream_->Write(buffer, size);
  // Some streams answer all bits set on failure.
  return written > size ? 0 : static_cast<size_t>(written);
}

bool CWriterOutputSink::Close() {
  if (!stream_ || !stream_->Flush()) return false;
  IPdfStream* stream = stream_;
  stream_ = nullptr;
  stream->Release();
  return true;
}
