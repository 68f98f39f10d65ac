#include "platform/pdf/codec/png_predictor_filter.h"

#include <algorithm>

CPdfiumPngPredictorFilter::CPdfiumPngPredictorFilter(const PdfiumPredictorRows& rows)
    : m_rows(rows), m_current(rows.rowBytes + 1), m_previous(rows.rowBytes) {}

void CPdfiumPngPredictorFilter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  while (size > 0 && !IsEOF()) {
    const size_t take = std::min(size, m_current.size() - m_filled);
    std::copy(data, data + take, m_current.begin() + static_cast<ptrdiff_t>(m_filled));
    m_filled += take;
    data += take;
    size -= take;
    if (m_filled == m_current.size()) DecodeRow(out, m_rows.rowBytes);
  }
}

void CPdfiumPngPredictorFilter::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  if (m_filled > 1) {
    const size_t length = m_filled - 1;
    std::fill(m_current.begin() + static_cast<ptrdiff_t>(m_filled), m_current.end(), 0);
    DecodeRow(out, length);
  }
  if (!IsEOF()) StopAtEnd();
}

void CPdfiumPngPredictorFilter::DecodeRow(std::vector<uint8_t>& out, size_t length) {
  uint8_t* row = m_current.data() + 1;
  if (!PdfiumPngUnfilterRow(m_current[0], row, m_previous.data(), m_rows.rowBytes, m_rows.pixelBytes)) {
    NoteDamage();
  }
  std::copy(row, row + m_rows.rowBytes, m_previous.begin());
  m_filled = 0;
  Emit(out, row, length);
}
