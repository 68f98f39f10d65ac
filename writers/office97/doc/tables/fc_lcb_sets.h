#pragma once

// The five FibRgFcLcb pair sets (97, 2000, 2002, 2003, 2007): for each
// pair index in order, the entry that keeps its structure or an empty slot.
// Loading reads every entry of each set the FIB has; the write puts every
// loaded entry's structure back to back from offset 0 of the table stream
// and stores the new pairs in the FIB.

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "writers/office97/doc/tables/fc_lcb_entry.h"
#include "writers/office97/doc/tables/fib.h"

namespace doc97 {

using FcLcbSet = std::map<uint32_t, std::shared_ptr<CFcLcbEntry>>;

enum FcLcbSetIndex : int {
  kSet97 = 0,
  kSet2000 = 1,
  kSet2002 = 2,
  kSet2003 = 3,
  kSet2007 = 4,
};
using FcLcbSets = std::array<FcLcbSet, 5>;

// Pair indices that other layers look up.
inline constexpr uint32_t kPairStshfOrig = 0;
inline constexpr uint32_t kPairStshf = 1;
inline constexpr uint32_t kPairPlcfSed = 6;
inline constexpr uint32_t kPairPlcfBteChpx = 12;
inline constexpr uint32_t kPairPlcfBtePapx = 13;
inline constexpr uint32_t kPairSttbfFfn = 15;
inline constexpr uint32_t kPairPlcfFldMom = 16;
inline constexpr uint32_t kPairDop = 31;
inline constexpr uint32_t kPairClx = 33;
inline constexpr uint32_t kPairPlcSpaMom = 40;
inline constexpr uint32_t kPairDggInfo = 50;
inline constexpr uint32_t kPairModified = 87;

FcLcbSet CreateFibRgFcLcb97();
FcLcbSet CreateFibRgFcLcb2000();
FcLcbSet CreateFibRgFcLcb2002();
FcLcbSet CreateFibRgFcLcb2003();
FcLcbSet CreateFibRgFcLcb2007();
FcLcbSets CreateFcLcbSets();

// The FIB offset of a set's first pair and its pair count.
uint32_t FcLcbSetOffset(int set);
uint32_t FcLcbSetPairs(int set);
// The block of `fib` through the view of `set` (empty when the FIB lacks it).
FibBlock FcLcbSetView(const CFib& fib, int set);
// The stored pair of index `index` of `set`.
FcLcb GetFibPair(const CFib& fib, int set, uint32_t index);
void SetFibPair(CFib& fib, int set, uint32_t index, FcLcb pair);

// Reads every entry of every set the FIB has, in set and index order.
// Exceptions of the entries pass on.
void LoadFcLcbEntries(const CFib& fib, FcLcbSets& sets, const Stream& table);
// Writes the loaded entries' structures from offset 0 and stores every
// pair of every set the FIB has (0, 0 for empty slots and unloaded
// entries); fcStshfOrig takes fcStshf's pair.
void WriteFcLcbEntries(CFib& fib, FcLcbSets& sets, const Stream& table);

}  // namespace doc97
