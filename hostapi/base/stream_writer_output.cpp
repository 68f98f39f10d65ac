/*
 * Turns single bytes and formatted text into calls of the inherited Write, so both reach the
 * stream the same way and report its result. Tell asks the stream directly and gives -1 without
 * one.
 */
#include "hostapi/base/stream_writer_output.h"


#include "api/public/pdf_stream.h"
#include "pdf/writer/byte_buffer.h"

namespace {

// The first block of the formatting buffer; longer texts grow it.
constexpr uint32_t kFormatCapacity = 256;

}  // namespace

int CStreamWriterOutput::PutChar(int byte) {
  const uint8_t value = static_cast<uint8_t>(byte);
  return static_cast<int>(Write(&value, 1));
}

int64_t CStreamWriterOutput::Tell() { return stream_ ? stream_->GetPosition() : -1; }

int CStreamWriterOutput::VPrintf(const char* format, va_list args) {
  // The text is formatted completely before anything is written, so a formatting failure leaves
  // the stream untouched.
  ByteBufferHandle buffer = CByteBuffer::Create(kFormatCapacity);
  if (!buffer || !CByteBuffer::AppendFormatV(buffer, format, args)) return -1;
  return static_cast<int>(Write(CByteBuffer::GetData(buffer), CByteBuffer::GetSize(buffer)));
}

std::shared_ptr<CStreamWriterOutput> MakeStreamWriterOutput(IPdfStream* stream) {
  return std::make_shared<CStreamWriterOutput>(stream);
}
