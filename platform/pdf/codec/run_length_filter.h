#pragma once

#include "platform/pdf/codec/stream_filter_base.h"

// RunLengthDecode: a length byte 0 to 127 copies the next length + 1 bytes,
// 129 to 255 repeats the next byte 257 - length times, and 128 ends the data.
// Data that stop inside a run are kept as far as they go and marked damaged.
class CPdfiumRunLengthFilter final : public CPdfiumStreamFilterBase {
 public:
  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  size_t m_literalLeft = 0;  // bytes of a literal run still to copy
  size_t m_repeatCount = 0;  // copies of the next byte still owed (0: none pending)
};
