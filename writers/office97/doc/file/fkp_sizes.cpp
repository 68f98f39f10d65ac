#include "writers/office97/doc/file/fkp_sizes.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace doc97 {

namespace {

// Whether a run shares the property list of one already counted. Equal
// lists form classes, so the order of the search does not change the
// answer; neighbouring runs mostly repeat the list the run before matched,
// which is tried first. `last` becomes the index matched.
template <typename Run, typename Shares>
bool FindShared(const std::vector<const Run*>& distinct, const Run& run, size_t& last, Shares shares) {
  if (last < distinct.size() && shares(distinct[last], run)) return true;
  for (size_t k = 0; k < distinct.size(); ++k) {
    if (k != last && shares(distinct[k], run)) {
      last = k;
      return true;
    }
  }
  return false;
}

// The bytes the group's runs take in FKPs: each distinct property list
// once (`sizeOf` bytes and its offset byte), 4 bytes per run boundary and
// `perRun` bytes per run; at most 0xFFFFFFFF.
template <typename Group, typename Shares, typename SizeOf>
uint32_t FkpSize(const Group& group, Shares shares, SizeOf sizeOf, uint64_t perRun) {
  using Run = typename std::decay_t<decltype(*group.runs.front())>;
  std::vector<const Run*> distinct;
  uint64_t size = 0;
  uint64_t n = 0;
  size_t last = 0;
  for (const auto& run : group.runs) {
    if (!run) continue;
    ++n;
    if (FindShared(distinct, *run, last, shares)) continue;
    last = distinct.size();
    distinct.push_back(run.get());
    size += sizeOf(*run) + 1;
  }
  size += 4 * (n + 1) + perRun * n;
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

// GetGrpprlSize of a list, with whether every modifier of it equals
// itself.
uint32_t GrpprlSizeSelfEqual(const SprmList& list, bool& selfEqual) {
  uint32_t size = 1;
  selfEqual = true;
  for (const auto& sprm : list) {
    const uint32_t fixed = sprm->GetFixedSize();
    size += fixed ? fixed : sprm->GetSize();
    selfEqual = selfEqual && sprm->EqualsItself();
  }
  return size;
}

}  // namespace

uint32_t GetChpxFkpSize(const CChpxGroup& group) {
  // Inline-picture runs never share: each has its own picture location.
  auto shares = [](const CChpxRun* seen, const CChpxRun& run) {
    return seen->runKind != kRunInlinePicture && seen->sprms.size() == run.sprms.size() &&
           EqualSprmLists(seen->sprms, run.sprms);
  };
  return FkpSize(group, shares, [](const CChpxRun& run) { return GetGrpprlSize(run.sprms); }, 1);
}

uint32_t GetChpxFkpSizeBound(const CChpxGroup& group) {
  // The vectors counted once, and whether each is shareable.
  std::vector<std::pair<const SprmList*, bool>> seen;
  seen.reserve(group.runs.size());
  uint64_t size = 0;
  uint64_t n = 0;
  for (const auto& run : group.runs) {
    if (!run) continue;
    ++n;
    const SprmList* vector = run->sprms.Shared().get();
    bool known = false;
    if (run->runKind != kRunInlinePicture) {
      for (const auto& [held, shareable] : seen) {
        if (held == vector) {
          known = shareable;
          break;
        }
      }
    }
    if (known) continue;
    // GetGrpprlSize and the pad byte.
    bool shareable = true;
    size += static_cast<uint64_t>(GrpprlSizeSelfEqual(run->sprms, shareable)) + 1;
    if (run->runKind != kRunInlinePicture) seen.emplace_back(vector, shareable);
  }
  size += 4 * (n + 1) + n;
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

bool SettleChpxSlots(const CChpxGroup& group, uint64_t limit, CChpxSlots& slots) {
  const size_t n = group.runs.size();
  if (n > CChpxSlots::kMaxRuns) return false;
  for (const auto& run : group.runs) {
    if (!run || run->runKind == kRunInlinePicture) return false;
  }
  slots.size = 4 * (static_cast<uint64_t>(n) + 1) + n;
  slots.largestGrpprl = 0;
  slots.distinctCount = 0;
  if (slots.size >= limit) return true;
  // The vectors of self-equal lists met, with their slots.
  const SprmList* metVector[CChpxSlots::kMaxRuns];
  uint8_t metSlot[CChpxSlots::kMaxRuns];
  size_t metCount = 0;
  // Whether every modifier of the run before equals itself.
  bool beforeSelfEqual = false;
  for (size_t i = 0; i < n; ++i) {
    const CChpxRun& run = *group.runs[i];
    const SprmList* vector = run.sprms.Shared().get();
    size_t m = 0;
    while (m < metCount && metVector[m] != vector) ++m;
    if (m < metCount) {
      slots.slot[i] = metSlot[m];
      beforeSelfEqual = true;
      continue;
    }
    // The objects of the run before, all equal to themselves: its list.
    if (i > 0 && beforeSelfEqual && SameSprmObjects(group.runs[i - 1]->sprms, run.sprms)) {
      slots.slot[i] = slots.slot[i - 1];
      continue;
    }
    bool selfEqual = true;
    const uint32_t grpprlSize = GrpprlSizeSelfEqual(run.sprms, selfEqual);
    if (grpprlSize > slots.largestGrpprl) slots.largestGrpprl = grpprlSize;
    bool shared = false;
    if (i > 0 && !beforeSelfEqual) {
      const SprmList& before = group.runs[i - 1]->sprms;
      if (SameSprmObjects(before, run.sprms) && EqualSprmLists(before, run.sprms)) {
        slots.slot[i] = slots.slot[i - 1];
        shared = true;
      }
    }
    for (size_t k = 0; !shared && k < slots.distinctCount; ++k) {
      if (EqualSprmListsFromBack(group.runs[slots.distinct[k]]->sprms, run.sprms)) {
        slots.slot[i] = static_cast<uint8_t>(k);
        shared = true;
      }
    }
    if (!shared) {
      slots.slot[i] = static_cast<uint8_t>(slots.distinctCount);
      slots.distinct[slots.distinctCount++] = static_cast<uint8_t>(i);
      slots.size += grpprlSize + 1;
      if (slots.size >= limit) return true;
    }
    if (selfEqual) {
      metVector[metCount] = vector;
      metSlot[metCount++] = slots.slot[i];
    }
    beforeSelfEqual = selfEqual;
  }
  return true;
}

const SprmList& EffectiveSprms(const CPapxRun& run) { return run.hugeSprms.empty() ? run.sprms : run.hugeSprms; }

uint32_t GetPapxSize(const CPapxRun& run) {
  uint32_t size = 4;
  for (const auto& sprm : EffectiveSprms(run)) {
    if (!sprm) continue;
    const uint32_t fixed = sprm->GetFixedSize();
    size += fixed ? fixed : sprm->GetSize();
  }
  return size;
}

uint32_t GetPapxFkpSize(const CPapxGroup& group) {
  auto shares = [](const CPapxRun* seen, const CPapxRun& run) {
    return seen->sprms.size() == run.sprms.size() && EqualSprmLists(seen->sprms, run.sprms);
  };
  return FkpSize(group, shares, [](const CPapxRun& run) { return GetPapxSize(run); }, 13);
}

}  // namespace doc97
