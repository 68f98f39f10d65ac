#pragma once

// The bytes a run group needs in one 512-byte FKP page (without the count
// byte at 511): the FC array, the offset bytes (CHPX) or BX records (PAPX),
// and once per distinct property list its body and a pad byte. A group
// fits while the size is below 512.

#include <array>
#include <cstddef>
#include <cstdint>

#include "writers/office97/doc/file/story_entries.h"

namespace doc97 {

// EqualSprmLists, comparing from the last modifier on: the lists of
// neighbouring runs mostly differ in the properties set last.
inline bool EqualSprmListsFromBack(const SprmList& a, const SprmList& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = a.size(); k > 0; --k) {
    const CSprm& left = *a[k - 1];
    const CSprm& right = *b[k - 1];
    if (&left == &right && left.EqualsItself()) continue;
    if (left.GetClassCode() != right.GetClassCode() || !left.Equals(right)) return false;
  }
  return true;
}

// Whether two lists hold the same objects in the same order: a cheap first
// test before EqualSprmLists, for lists copied from one another.
inline bool SameSprmObjects(const SprmList& a, const SprmList& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

inline constexpr uint32_t kFkpPageSize = 512;

uint32_t GetChpxFkpSize(const CChpxGroup& group);
// At least GetChpxFkpSize, found without comparing lists: runs holding
// one list vector (run lists are shared until written) count it once when
// each of its modifiers is known to equal itself; every other run counts
// its own. Where it is below a page, so is the group.
uint32_t GetChpxFkpSizeBound(const CChpxGroup& group);

// The CHPX slots of a group's runs as GetChpxFkpSize counts them: each
// run's index among the distinct lists, the index of the first run holding
// each, and the page's size.
struct CChpxSlots {
  // More runs than this never fit a page.
  static constexpr size_t kMaxRuns = (kFkpPageSize - 4) / 5 + 1;
  uint64_t size = 0;
  // The largest GetGrpprlSize among the runs counted.
  uint32_t largestGrpprl = 0;
  size_t distinctCount = 0;
  std::array<uint8_t, kMaxRuns> slot;
  std::array<uint8_t, kMaxRuns> distinct;
};
// Settles the slots of a group of at most kMaxRuns runs holding neither
// inline-picture runs nor empty entries, stopping once the size reaches
// `limit` (then the slots are partly settled); false, with nothing
// counted, for any other group. A run holding a list vector met before
// whose modifiers all equal themselves takes that vector's slot, and one
// holding the objects of the run before its slot, without comparing
// lists.
bool SettleChpxSlots(const CChpxGroup& group, uint64_t limit, CChpxSlots& slots);

uint32_t GetPapxFkpSize(const CPapxGroup& group);
// hugeSprms when not empty, else sprms.
const SprmList& EffectiveSprms(const CPapxRun& run);
// 4 plus the sizes of the effective sprms.
uint32_t GetPapxSize(const CPapxRun& run);

}  // namespace doc97
