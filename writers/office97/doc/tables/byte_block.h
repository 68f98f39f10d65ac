#pragma once

// CByteBlock: a structure kept as its stored bytes.

#include <cstdint>
#include <vector>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

struct CByteBlock {
  std::vector<uint8_t> bytes;
};

// lcb bytes; ppt97::CFormatError when the stream has fewer.
void ReadByteBlock(CByteBlock& block, const Stream& stream, uint32_t lcb);
void WriteByteBlock(CByteBlock& block, const Stream& stream);

}  // namespace doc97
