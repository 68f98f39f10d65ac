#include "writers/office97/doc/file/papx_fkp_size_cache.h"

#include <algorithm>
#include <utility>

#include "writers/office97/doc/file/fkp_sizes.h"

namespace doc97 {

namespace {

// Kept out of the walk over the counted runs, which most runs pass
// without it.
bool SameHugeSprms(const SprmList& a, const SprmList& b) { return a == b; }

}  // namespace

// Asked for every counted run at every ask: made part of the walk.
inline bool CPapxFkpSizeCache::StillCounted(size_t index, const std::shared_ptr<CPapxRun>& run) const {
  const Counted& entry = counted_[index];
  if (run != entry.run) return false;
  if (!run) return true;
  if (run->sprms.Edits() != entry.edits) return false;
  // Most runs have no huge list.
  if (run->hugeSprms.empty() && entry.hugeSprms.empty()) return true;
  return SameHugeSprms(run->hugeSprms, entry.hugeSprms);
}

void CPapxFkpSizeCache::Count(const std::shared_ptr<CPapxRun>& run) {
  Counted entry;
  if (!counted_.empty()) {
    entry.listBytes = counted_.back().listBytes;
    entry.runCount = counted_.back().runCount;
  }
  entry.run = run;
  if (run) {
    entry.edits = run->sprms.Edits();
    entry.hugeSprms = run->hugeSprms;
    ++entry.runCount;
    // A run shares the list of a distinct run counted before when the
    // lists are equal (the runs counted before are unedited since).
    bool shared = false;
    for (size_t k = distinct_.size(); k > 0 && !shared; --k) {
      const SprmList& seen = counted_[distinct_[k - 1]].run->sprms;
      shared = seen.size() == run->sprms.size() && EqualSprmLists(seen, run->sprms);
    }
    if (!shared) {
      entry.listBytes += GetPapxSize(*run) + 1;
      entry.distinct = true;
      distinct_.push_back(counted_.size());
    }
  }
  counted_.push_back(std::move(entry));
}

uint32_t CPapxFkpSizeCache::GetSize(const CPapxGroup& group) {
  const size_t runs = group.runs.size();
  size_t same = 0;
  const size_t limit = std::min(runs, counted_.size());
  while (same < limit && StillCounted(same, group.runs[same])) ++same;
  while (counted_.size() > same) {
    if (counted_.back().distinct) distinct_.pop_back();
    counted_.pop_back();
  }
  for (size_t i = same; i < runs; ++i) Count(group.runs[i]);
  if (counted_.empty()) return 4;
  const Counted& total = counted_.back();
  const uint64_t size = total.listBytes + 4 * (total.runCount + 1) + 13 * total.runCount;
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

void CPapxFkpSizeCache::Clear() {
  counted_.clear();
  distinct_.clear();
}

}  // namespace doc97
