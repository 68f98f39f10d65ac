#pragma once

// CDopBlock: the document properties kept as raw bytes, at most 694 of
// them (the largest Dop); a new block counts 694 zero bytes.

#include <array>
#include <cstdint>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

inline constexpr uint32_t kDopMaxBytes = 694;

struct CDopBlock {
  uint32_t count = kDopMaxBytes;
  std::array<uint8_t, kDopMaxBytes> bytes{};
};

// lcb bytes; an lcb above 694 is refused with ppt97::CFormatError before
// anything is read.
void ReadDop(CDopBlock& dop, const Stream& stream, uint32_t lcb);
// The first `count` bytes.
void WriteDop(CDopBlock& dop, const Stream& stream);

}  // namespace doc97
