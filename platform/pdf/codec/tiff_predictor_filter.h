#pragma once

#include "platform/pdf/codec/predictor_rows.h"
#include "platform/pdf/codec/stream_filter_base.h"

// Undoes TIFF predictor 2: each component is stored as the difference from
// the same component of the pixel to its left, modulo 2^BitsPerComponent.
// A partial last row is decoded as far as it goes.
class CPdfiumTiffPredictorFilter final : public CPdfiumStreamFilterBase {
 public:
  // rows must come from PdfiumComputePredictorRows.
  explicit CPdfiumTiffPredictorFilter(const PdfiumPredictorRows& rows);

  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  void DecodeRow(std::vector<uint8_t>& out, size_t length);

  PdfiumPredictorRows m_rows;
  std::vector<uint8_t> m_row;
  size_t m_filled = 0;
};
