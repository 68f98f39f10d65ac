#pragma once

#include "platform/pdf/codec/predictor_rows.h"
#include "platform/pdf/codec/stream_filter_base.h"

// Undoes the PNG predictors (Predictor 10 to 15): each row starts with its
// own filter-type byte. A row with an unknown type is passed on unchanged and
// marks the data damaged; a partial last row is decoded as far as it goes.
class CPdfiumPngPredictorFilter final : public CPdfiumStreamFilterBase {
 public:
  // rows must come from PdfiumComputePredictorRows.
  explicit CPdfiumPngPredictorFilter(const PdfiumPredictorRows& rows);

  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  void DecodeRow(std::vector<uint8_t>& out, size_t length);

  PdfiumPredictorRows m_rows;
  std::vector<uint8_t> m_current;   // filter-type byte, then the row as it arrives
  std::vector<uint8_t> m_previous;  // the decoded row above
  size_t m_filled = 0;              // bytes of m_current received
};
