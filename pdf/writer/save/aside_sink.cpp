/*
 * Gathers everything written to it in one growing memory block and passes it to the real sink only
 * in HandOver. The write methods first go through Ready, which makes the block on demand, and Tell
 * adds the bytes held to the base: with a base of 1000 and 24 bytes held it answers 1024.
 */
#include "pdf/writer/save/aside_sink.h"

#include <cstdarg>

namespace {

// The first block of the aside buffer.
constexpr uint32_t kInitialCapacity = 64 * 1024;
// The real sink is written this many bytes at a time.
constexpr uint32_t kHandOverChunk = 1 << 20;

}  // namespace

bool CAsideSink::Ready() {
  if (!buffer_) buffer_ = CByteBuffer::Create(kInitialCapacity);
  return buffer_ != nullptr;
}

int CAsideSink::PutChar(int byte) {
  const uint8_t value = static_cast<uint8_t>(byte);
  return Write(&value, 1) == 1 ? 1 : 0;
}

int64_t CAsideSink::Tell() { return base_ + static_cast<int64_t>(GetSize()); }

int CAsideSink::VPrintf(const char* format, va_list args) {
  if (!Ready()) return -1;
  const uint32_t before = CByteBuffer::GetSize(buffer_);
  if (!CByteBuffer::AppendFormatV(buffer_, format, args)) return -1;
  return static_cast<int>(CByteBuffer::GetSize(buffer_) - before);
}

uint32_t CAsideSink::Write(const void* data, uint32_t count) {
  if (!Ready() || !CByteBuffer::Append(buffer_, data, count)) return 0;
  return count;
}

uint64_t CAsideSink::GetSize() const { return buffer_ ? CByteBuffer::GetSize(buffer_) : 0; }

bool CAsideSink::HandOver(IWriterSink* sink) const {
  if (!sink) return false;
  const uint8_t* data = buffer_ ? CByteBuffer::GetData(buffer_) : nullptr;
  uint64_t left = GetSize();
  // A block of 2.5 MiB goes out as 1, 1 and 0.5 MiB; with nothing collected the loop is skipped
  // and the sink is only flushed.
  while (left > 0) {
    const uint32_t chunk = left < kHandOverChunk ? static_cast<uint32_t>(left) : kHandOverChunk;
    if (sink->Write(data, chunk) != chunk) return false;
    data += chunk;
    left -= chunk;
  }
  return sink->Flush() == 0;
}
