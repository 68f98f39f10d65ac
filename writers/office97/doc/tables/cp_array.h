#pragma once

// CCpArray: a PLC without records, one vector of CPs.

#include <cstdint>
#include <vector>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

struct CCpArray {
  std::vector<uint32_t> aCP;
};

// lcb / 4 CPs (none below 4 bytes); a remainder stays unread, which the
// entry's end test refuses. An lcb past the end of the stream is refused
// with ppt97::CFormatError.
void ReadCpArray(CCpArray& array, const Stream& stream, uint32_t lcb);
void WriteCpArray(CCpArray& array, const Stream& stream);

}  // namespace doc97
