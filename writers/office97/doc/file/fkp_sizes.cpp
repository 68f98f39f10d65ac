#include "writers/office97/doc/file/fkp_sizes.h"

#include <vector>

namespace doc97 {

uint32_t GetChpxFkpSize(const CChpxGroup& group) {
  std::vector<const CChpxRun*> distinct;
  uint64_t size = 0;
  uint64_t n = 0;
  for (const auto& run : group.runs) {
    if (!run) continue;
    ++n;
    bool shared = false;
    for (const CChpxRun* seen : distinct) {
      // Inline-picture runs never share: each has its own picture location.
      if (seen->runKind != kRunInlinePicture && seen->sprms.size() == run->sprms.size() &&
          EqualSprmLists(seen->sprms, run->sprms)) {
        shared = true;
        break;
      }
    }
    if (shared) continue;
    distinct.push_back(run.get());
    size += GetGrpprlSize(run->sprms) + 1;
  }
  size += 4 * (n + 1) + n;
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

const SprmList& EffectiveSprms(const CPapxRun& run) { return run.hugeSprms.empty() ? run.sprms : run.hugeSprms; }

uint32_t GetPapxSize(const CPapxRun& run) {
  uint32_t size = 4;
  for (const auto& sprm : EffectiveSprms(run)) {
    if (sprm) size += sprm->GetSize();
  }
  return size;
}

uint32_t GetPapxFkpSize(const CPapxGroup& group) {
  std::vector<const CPapxRun*> distinct;
  uint64_t size = 0;
  uint64_t n = 0;
  for (const auto& run : group.runs) {
    if (!run) continue;
    ++n;
    bool shared = false;
    for (const CPapxRun* seen : distinct) {
      if (seen->sprms.size() == run->sprms.size() && EqualSprmLists(seen->sprms, run->sprms)) {
        shared = true;
        break;
      }
    }
    if (shared) continue;
    distinct.push_back(run.get());
    size += GetPapxSize(*run) + 1;
  }
  size += 4 * (n + 1) + 13 * n;
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

}  // namespace doc97
