#pragma once

// Limits of the OfficeArt and PowerPoint record readers and writers against
// hostile input and against counts that their fields cannot hold.

#include <cstdint>

namespace ppt97 {

// Group containers nested deeper than this fail the read.
inline constexpr int kMaxGroupNesting = 64;
// The picture store's count lives in 12 bits: a store holds at most this
// many file blocks.
inline constexpr uint32_t kMaxBStoreFileBlocks = 4095;
// nElems of an IMsoArray is 16 bits: a free-form path keeps at most this
// many vertices and this many segment entries.
inline constexpr uint32_t kMaxPathArrayElements = 65535;

}  // namespace ppt97
