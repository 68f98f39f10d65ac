/*
 * Turns a data source into hexadecimal text, pulling it byte by byte into a new buffer that then
 * becomes the encoded stream's data. A failure returns the filter name without data.
 */
#include "pdf/writer/ascii_hex_filter.h"

#include <new>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/byte_buffer.h"

namespace {

constexpr int kBytesPerLine = 48;

}  // namespace

CAsciiHexFilter::CAsciiHexFilter(bool allowOnFiltered) : CStreamFilter(allowOnFiltered, "ASCIIHexDecode") {}

CEncodedStream CAsciiHexFilter::Encode(const DataSourceHandle& source) const {
  static const char kDigits[] = "0123456789ABCDEF";
  CEncodedStream result;
  result.filterName = GetFilterName();
  ByteBufferHandle text = CByteBuffer::Create(4096);
  if (!text || !source) return result;
  int onLine = 0;
  for (int byte = ReadSourceByte(source); byte >= 0; byte = ReadSourceByte(source)) {
    // Byte 0x4F gives '4' from its high four bits and 'F' from its low four.
    const char pair[2] = {kDigits[byte >> 4], kDigits[byte & 0x0F]};
    if (!CByteBuffer::Append(text, pair, 2)) return result;
    if (++onLine == kBytesPerLine) {
      if (!CByteBuffer::AppendByte(text, '\n')) return result;
      onLine = 0;
    }
  }
  // Any negative read ends the loop, so an error is looked for here before partial text could pass
  // as complete.
  if (SourceHasError(source) || !CByteBuffer::AppendByte(text, '>')) return result;
  result.data = MakeBufferSource(text);
  return result;
}

std::shared_ptr<CAsciiHexFilter> MakeAsciiHexFilter(bool allowOnFiltered) {
  try {
    return std::make_shared<CAsciiHexFilter>(allowOnFiltered);
  } catch (const std::bad_alloc&) {
    return {};
  }
}
