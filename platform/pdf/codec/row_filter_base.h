#pragma once

#include <vector>

#include "platform/pdf/codec/stream_filter_base.h"

// Collects input into rows of a fixed size and hands each full row to the
// subclass; a partial last row is completed with zeros and handed on with
// its real length, so it decodes as far as it goes.
class CPdfiumRowFilterBase : public CPdfiumStreamFilterBase {
 public:
  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) final;
  void FilterFinish(std::vector<uint8_t>& out) final;

 protected:
  explicit CPdfiumRowFilterBase(size_t rowSize) : m_row(rowSize) {}

  // Decodes the row in place and emits its first `length` bytes' worth of
  // output (length is the row size except for a partial last row).
  virtual void DecodeRow(uint8_t* row, size_t length, std::vector<uint8_t>& out) = 0;

 private:
  std::vector<uint8_t> m_row;
  size_t m_filled = 0;
};
