#include "platform/pdf/codec/row_filter_base.h"

#include <algorithm>

void CPdfiumRowFilterBase::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  while (size > 0 && !IsEOF()) {
    const size_t take = std::min(size, m_row.size() - m_filled);
    std::copy(data, data + take, m_row.begin() + static_cast<ptrdiff_t>(m_filled));
    m_filled += take;
    data += take;
    size -= take;
    if (m_filled == m_row.size()) {
      m_filled = 0;
      DecodeRow(m_row.data(), m_row.size(), out);
    }
  }
}

void CPdfiumRowFilterBase::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  if (m_filled > 0) {
    const size_t length = m_filled;
    std::fill(m_row.begin() + static_cast<ptrdiff_t>(m_filled), m_row.end(), 0);
    m_filled = 0;
    DecodeRow(m_row.data(), length, out);
  }
  if (!IsEOF()) StopAtEnd();
}
