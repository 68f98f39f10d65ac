#include "platform/pdf/codec/lzw_filter.h"

namespace {

constexpr unsigned kClearCode = 256;
constexpr unsigned kEndCode = 257;

}  // namespace

CPdfiumLzwFilter::CPdfiumLzwFilter(int earlyChange) : m_earlyChange(earlyChange != 0 ? 1 : 0) {
  for (unsigned i = 0; i < 256; ++i) {
    m_suffix[i] = static_cast<uint8_t>(i);
    m_length[i] = 1;
  }
  Reset();
}

void CPdfiumLzwFilter::Reset() {
  m_nextCode = 258;
  m_codeWidth = 9;
  m_previous = -1;
}

void CPdfiumLzwFilter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < size && !IsEOF(); ++i) {
    m_bits = (m_bits << 8) | data[i];
    m_bitCount += 8;
    while (m_bitCount >= m_codeWidth && !IsEOF()) {
      m_bitCount -= m_codeWidth;
      const unsigned code = (m_bits >> m_bitCount) & ((1u << m_codeWidth) - 1);
      m_bits &= (1u << m_bitCount) - 1;
      DecodeCode(code, out);
    }
  }
}

void CPdfiumLzwFilter::FilterFinish(std::vector<uint8_t>& out) {
  // Leftover bits shorter than a code are padding.
  if (!IsEOF()) StopAtEnd();
}

size_t CPdfiumLzwFilter::ExpandCode(unsigned code) {
  const size_t length = m_length[code];
  for (size_t pos = length; pos > 0; --pos) {
    m_string[pos - 1] = m_suffix[code];
    code = m_prefix[code];
  }
  return length;
}

void CPdfiumLzwFilter::DecodeCode(unsigned code, std::vector<uint8_t>& out) {
  if (code == kClearCode) {
    Reset();
    return;
  }
  if (code == kEndCode) {
    StopAtEnd();
    return;
  }
  size_t length;
  if (code < m_nextCode && (code < 256 || code > kEndCode)) {
    length = ExpandCode(code);
  } else if (code == m_nextCode && m_previous >= 0) {
    // The code being defined: the previous string plus its own first byte.
    length = ExpandCode(static_cast<unsigned>(m_previous));
    m_string[length] = m_string[0];
    ++length;
  } else {
    StopDamaged();
    return;
  }
  if (m_previous >= 0 && m_nextCode < kTableSize) {
    m_prefix[m_nextCode] = static_cast<uint16_t>(m_previous);
    m_suffix[m_nextCode] = m_string[0];
    m_length[m_nextCode] = static_cast<uint16_t>(m_length[m_previous] + 1);
    ++m_nextCode;
  }
  m_previous = static_cast<int>(code);
  const unsigned next = m_nextCode + static_cast<unsigned>(m_earlyChange);
  m_codeWidth = next < 512 ? 9 : next < 1024 ? 10 : next < 2048 ? 11 : 12;
  Emit(out, m_string.data(), length);
}
