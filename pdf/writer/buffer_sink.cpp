/*
 * Passes a writer's output calls on to a shared byte buffer and turns its true or false answers
 * into the counts a sink reports.
 */
#include "pdf/writer/buffer_sink.h"

int CBufferSink::PutChar(int byte) {
  return CByteBuffer::AppendByte(buffer_, static_cast<uint8_t>(byte)) ? 1 : 0;
}

int64_t CBufferSink::Tell() { return CByteBuffer::GetSize(buffer_); }

int CBufferSink::VPrintf(const char* format, va_list args) {
  // The append reports only success, so the length is the size difference: 10 before and 14 after
  // give 4.
  const uint32_t before = CByteBuffer::GetSize(buffer_);
  if (!CByteBuffer::AppendFormatV(buffer_, format, args)) return 0;
  return static_cast<int>(CByteBuffer::GetSize(buffer_) - before);
}

uint32_t CBufferSink::Write(const void* data, uint32_t count) {
  return CByteBuffer::Append(buffer_, data, count) ? count : 0;
}

std::shared_ptr<CBufferSink> MakeBufferSink(const ByteBufferHandle& buffer) {
  if (!buffer) return nullptr;
  return std::make_shared<CBufferSink>(buffer);
}
