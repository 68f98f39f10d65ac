#include "platform/pdf/codec/tiff_predictor_filter.h"

CPdfiumTiffPredictorFilter::CPdfiumTiffPredictorFilter(const PdfiumPredictorRows& rows)
    : CPdfiumRowFilterBase(rows.rowBytes), m_rows(rows) {}

void CPdfiumTiffPredictorFilter::DecodeRow(uint8_t* row, size_t length, std::vector<uint8_t>& out) {
  const size_t rowBytes = m_rows.rowBytes;
  const size_t colors = static_cast<size_t>(m_rows.colors);
  const int bits = m_rows.bitsPerComponent;
  if (bits == 8) {
    for (size_t i = colors; i < rowBytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - colors]);
  } else if (bits == 16) {
    const size_t stride = colors * 2;
    for (size_t i = stride; i + 1 < rowBytes; i += 2) {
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
  Emit(out, row, length);
}
