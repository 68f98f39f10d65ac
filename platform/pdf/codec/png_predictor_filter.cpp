#include "platform/pdf/codec/png_predictor_filter.h"

#include <algorithm>

CPdfiumPngPredictorFilter::CPdfiumPngPredictorFilter(const PdfiumPredictorRows& rows)
    : CPdfiumRowFilterBase(rows.rowBytes + 1), m_rows(rows), m_previous(rows.rowBytes) {}

void CPdfiumPngPredictorFilter::DecodeRow(uint8_t* row, size_t length, std::vector<uint8_t>& out) {
  // row[0] is the filter type of the row.
  uint8_t* pixels = row + 1;
  if (!PdfiumPngUnfilterRow(row[0], pixels, m_previous.data(), m_rows.rowBytes, m_rows.pixelBytes)) NoteDamage();
  std::copy(pixels, pixels + m_rows.rowBytes, m_previous.begin());
  Emit(out, pixels, length - 1);
}
