#pragma once

// FcLcb, one offset and length pair of the FIB, and CFcLcbEntry, the
// entry that reads and writes the table-stream structure of one pair.
// Slots: 0 destructor, 1 Read, 2 Write.

#include <cstdint>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

struct FcLcb {
  uint32_t fc = 0;
  uint32_t lcb = 0;
};

class CFcLcbEntry {
 public:
  virtual ~CFcLcbEntry() = default;
  // Loads the structure at pair.fc; throws ppt97::CFormatError when it does
  // not end exactly at fc + lcb or does not fit in the stream.
  virtual void Read(const Stream& table, FcLcb pair) = 0;
  // Writes the structure at the position; the pair says where it went.
  virtual FcLcb Write(const Stream& table) = 0;
  // Whether the save writes this entry.
  virtual bool IsLoaded() const = 0;
};

}  // namespace doc97
