#include "platform/pdf/codec/ascii_hex_filter.h"

#include "platform/pdf/object/pdfium_syntax_chars.h"

void CPdfiumAsciiHexFilter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < size && !IsEOF(); ++i) {
    const uint8_t c = data[i];
    if (PdfiumIsWhiteSpace(c)) continue;
    if (c == '>') {
      FlushHalfByte(out);
      StopAtEnd();
      return;
    }
    const int digit = PdfiumHexValue(c);
    if (digit < 0) {
      StopDamaged();
      return;
    }
    if (m_high < 0) {
      m_high = digit;
    } else {
      EmitByte(out, static_cast<uint8_t>(m_high << 4 | digit));
      m_high = -1;
    }
  }
}

void CPdfiumAsciiHexFilter::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  FlushHalfByte(out);
  StopAtEnd();
}

void CPdfiumAsciiHexFilter::FlushHalfByte(std::vector<uint8_t>& out) {
  if (m_high < 0) return;
  EmitByte(out, static_cast<uint8_t>(m_high << 4));
  m_high = -1;
}
