#pragma once

#include "platform/pdf/codec/stream_filter_base.h"

// ASCIIHexDecode: pairs of hexadecimal digits, white space ignored, ">" ends
// the data and an odd last digit counts as followed by 0. Any other
// character stops the filter as damaged, keeping what decoded.
class CPdfiumAsciiHexFilter final : public CPdfiumStreamFilterBase {
 public:
  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  void FlushHalfByte(std::vector<uint8_t>& out);

  int m_high = -1;  // the pending first digit of a pair, -1 when none
};
