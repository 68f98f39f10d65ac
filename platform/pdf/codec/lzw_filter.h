#pragma once

#include <array>

#include "platform/pdf/codec/stream_filter_base.h"

// LZWDecode: 9- to 12-bit codes, most significant bit first, with the clear
// code 256 and the end code 257. With early change (the default, 1) the code
// width grows one code sooner than the table requires. A code that is not in
// the table stops the filter as damaged; once the table holds 4096 entries
// codes stay 12 bits wide until the next clear code.
class CPdfiumLzwFilter final : public CPdfiumStreamFilterBase {
 public:
  // earlyChange: 0 or 1 (any other non-zero value counts as 1).
  explicit CPdfiumLzwFilter(int earlyChange = 1);

  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  static constexpr int kTableSize = 4096;

  void Reset();
  void DecodeCode(unsigned code, std::vector<uint8_t>& out);
  // Writes the string of a table code into m_string, returning its length.
  size_t ExpandCode(unsigned code);

  int m_earlyChange;
  uint32_t m_bits = 0;   // pending input bits, right-aligned
  int m_bitCount = 0;    // how many of m_bits are valid
  int m_codeWidth = 9;
  unsigned m_nextCode = 258;
  int m_previous = -1;   // the previous code, -1 right after a clear code
  std::array<uint16_t, kTableSize> m_prefix{};
  std::array<uint8_t, kTableSize> m_suffix{};
  std::array<uint16_t, kTableSize> m_length{};
  std::array<uint8_t, kTableSize> m_string{};
};
