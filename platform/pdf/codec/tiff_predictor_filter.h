#pragma once

#include "platform/pdf/codec/predictor_rows.h"
#include "platform/pdf/codec/row_filter_base.h"

// Undoes TIFF predictor 2: each component is stored as the difference from
// the same component of the pixel to its left, modulo 2^BitsPerComponent.
// A partial last row is decoded as far as it goes.
class CPdfiumTiffPredictorFilter final : public CPdfiumRowFilterBase {
 public:
  // rows must come from PdfiumComputePredictorRows.
  explicit CPdfiumTiffPredictorFilter(const PdfiumPredictorRows& rows);

 private:
  void DecodeRow(uint8_t* row, size_t length, std::vector<uint8_t>& out) override;

  PdfiumPredictorRows m_rows;
};
