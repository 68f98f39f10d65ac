/*
 * Passes flushes and writes to the host stream and turns their results into the sink's return
 * values.
 */
#include "hostapi/base/host_stream_sink_base.h"

#include <cstdarg>

#include "api/public/pdf_stream.h"

int32_t CHostStreamSinkBase::Flush() { return stream_ && stream_->Flush() ? 0 : -1; }

uint32_t CHostStreamSinkBase::Write(const void* data, uint32_t count) {
  if (!stream_) return 0;
  const uint64_t written = stream_->Write(data, count);
  // Compared before narrowing: 4294967297 would otherwise become 1.
  return written > count ? 0 : static_cast<uint32_t>(written);
}
