#include "platform/pdf/codec/ascii85_filter.h"

#include "platform/pdf/object/pdfium_syntax_chars.h"

void CPdfiumAscii85Filter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < size && !IsEOF(); ++i) {
    const uint8_t c = data[i];
    if (PdfiumIsWhiteSpace(c)) continue;
    if (c == '~') {
      FlushPartialGroup(out);
      if (!IsEOF()) StopAtEnd();
      return;
    }
    if (c == 'z' && m_count == 0) {
      EmitRepeated(out, 0, 4);
      continue;
    }
    if (c < '!' || c > 'u') {
      StopDamaged();
      return;
    }
    m_value = m_value * 85 + (c - '!');
    if (++m_count == 5) {
      EmitGroup(out, m_value, 4);
      m_value = 0;
      m_count = 0;
    }
  }
}

void CPdfiumAscii85Filter::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  FlushPartialGroup(out);
  if (!IsEOF()) StopAtEnd();
}

void CPdfiumAscii85Filter::FlushPartialGroup(std::vector<uint8_t>& out) {
  if (m_count == 0) return;
  if (m_count == 1) {
    StopDamaged();
    return;
  }
  // Complete the group with the highest digit "u", then keep count - 1 bytes.
  const int bytes = m_count - 1;
  uint64_t value = m_value;
  for (int k = m_count; k < 5; ++k) value = value * 85 + 84;
  m_value = 0;
  m_count = 0;
  EmitGroup(out, value, bytes);
}

void CPdfiumAscii85Filter::EmitGroup(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  if (value > 0xFFFFFFFFull) {
    StopDamaged();
    return;
  }
  const uint8_t group[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  Emit(out, group, static_cast<size_t>(bytes));
}
