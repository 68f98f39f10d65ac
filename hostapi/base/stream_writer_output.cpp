#include "hostapi/base/stream_writer_output.h"

#include <cstdarg>

#include "api/public/pdf_stream.h"
#include "pdf/writer/byte_buffer.h"

namespace {

// The first block of the formatting buffer; longer texts grow it.
constexpr uint32_t kFormatCapacity = 256;

}  // namespace

int32_t CStreamWriterOutput::Flush() { return stream_ && stream_->Flush() ? 0 : -1; }

int CStreamWriterOutput::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = VPrintf(format, args);
  va_end(args);
  return written;
}

int CStreamWriterOutput::PutChar(int byte) {
  const uint8_t value = static_cast<uint8_t>(byte);
  return static_cast<int>(Write(&value, 1));
}

int64_t CStreamWriterOutput::Tell() { return stream_ ? stream_->GetPosition() : -1; }

int CStreamWriterOutput::VPrintf(const char* format, va_list args) {
  ByteBufferHandle buffer = CByteBuffer::Create(kFormatCapacity);
  if (!buffer || !CByteBuffer::AppendFormatV(buffer, format, args)) return -1;
  return static_cast<int>(Write(CByteBuffer::GetData(buffer), CByteBuffer::GetSize(buffer)));
}

uint32_t CStreamWriterOutput::Write(const void* data, uint32_t count) {
  if (!stream_) return 0;
  const uint64_t written = stream_->Write(data, count);
  return written > count ? 0 : static_cast<uint32_t>(written);
}

std::shared_ptr<CStreamWriterOutput> MakeStreamWriterOutput(IPdfStream* stream) {
  return std::make_shared<CStreamWriterOutput>(stream);
}
