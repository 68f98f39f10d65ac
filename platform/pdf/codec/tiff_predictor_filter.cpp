#include "platform/pdf/codec/tiff_predictor_filter.h"

#include <algorithm>

CPdfiumTiffPredictorFilter::CPdfiumTiffPredictorFilter(const PdfiumPredictorRows& rows)
    : m_rows(rows), m_row(rows.rowBytes) {}

void CPdfiumTiffPredictorFilter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  while (size > 0 && !IsEOF()) {
    const size_t take = std::min(size, m_row.size() - m_filled);
    std::copy(data, data + take, m_row.begin() + static_cast<ptrdiff_t>(m_filled));
    m_filled += take;
    data += take;
    size -= take;
    if (m_filled == m_row.size()) DecodeRow(out, m_row.size());
  }
}

void CPdfiumTiffPredictorFilter::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  if (m_filled > 0) {
    const size_t length = m_filled;
    std::fill(m_row.begin() + static_cast<ptrdiff_t>(m_filled), m_row.end(), 0);
    DecodeRow(out, length);
  }
  if (!IsEOF()) StopAtEnd();
}

void CPdfiumTiffPredictorFilter::DecodeRow(std::vector<uint8_t>& out, size_t length) {
  uint8_t* row = m_row.data();
  const size_t colors = static_cast<size_t>(m_rows.colors);
  const int bits = m_rows.bitsPerComponent;
  if (bits == 8) {
    for (size_t i = colors; i < m_row.size(); ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - colors]);
  } else if (bits == 16) {
    const size_t stride = colors * 2;
    for (size_t i = stride; i + 1 < m_row.size(); i += 2) {
      const unsigned sum = ((row[i] << 8) | row[i + 1]) + ((row[i - stride] << 8) | row[i - stride + 1]);
      row[i] = static_cast<uint8_t>(sum >> 8);
      row[i + 1] = static_cast<uint8_t>(sum);
    }
  } else {
    // Components narrower than a byte, packed most significant bits first.
    const size_t samples = colors * static_cast<size_t>(m_rows.columns);
    const unsigned mask = (1u << bits) - 1;
    auto get = [&](size_t k) {
      const size_t bit = k * static_cast<size_t>(bits);
      return (row[bit / 8] >> (8 - bits - static_cast<int>(bit % 8))) & mask;
    };
    for (size_t k = colors; k < samples; ++k) {
      const unsigned value = (get(k) + get(k - colors)) & mask;
      const size_t bit = k * static_cast<size_t>(bits);
      const int shift = 8 - bits - static_cast<int>(bit % 8);
      row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~(mask << shift)) | (value << shift));
    }
  }
  m_filled = 0;
  Emit(out, row, length);
}
