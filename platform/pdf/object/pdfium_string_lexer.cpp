#include "platform/pdf/object/pdfium_string_lexer.h"

namespace {

// The bytes of a contiguous block as a byte source.
auto SpanBytes(std::span<const uint8_t> data) {
  return [data](size_t pos, uint8_t* byte) {
    if (pos >= data.size()) return false;
    *byte = data[pos];
    return true;
  };
}

}  // namespace

PdfiumLexedString PdfiumReadLiteralString(std::span<const uint8_t> data, size_t pos,
                                          PdfiumLiteralStringOptions options) {
  return PdfiumReadLiteralString(SpanBytes(data), pos, options);
}

PdfiumLexedString PdfiumReadHexString(std::span<const uint8_t> data, size_t pos, PdfiumHexStringOptions options) {
  return PdfiumReadHexString(SpanBytes(data), pos, options);
}
