#pragma once

#include "platform/pdf/codec/predictor_rows.h"
#include "platform/pdf/codec/row_filter_base.h"

// Undoes the PNG predictors (Predictor 10 to 15): each row starts with its
// own filter-type byte. A row with an unknown type is passed on unchanged and
// marks the data damaged; a partial last row is decoded as far as it goes.
class CPdfiumPngPredictorFilter final : public CPdfiumRowFilterBase {
 public:
  // rows must come from PdfiumComputePredictorRows.
  explicit CPdfiumPngPredictorFilter(const PdfiumPredictorRows& rows);

 private:
  void DecodeRow(uint8_t* row, size_t length, std::vector<uint8_t>& out) override;

  PdfiumPredictorRows m_rows;
  std::vector<uint8_t> m_previous;  // the decoded row above
};
