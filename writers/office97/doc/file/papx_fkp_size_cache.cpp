#include "writers/office97/doc/file/papx_fkp_size_cache.h"

#include "writers/office97/doc/file/fkp_sizes.h"

namespace doc97 {

bool CPapxFkpSizeCache::StillCounted(const CPapxGroup& group) const {
  if (!valid_ || group.runs.size() != counted_.size()) return false;
  for (size_t i = 0; i < counted_.size(); ++i) {
    const Counted& entry = counted_[i];
    const std::shared_ptr<CPapxRun>& run = group.runs[i];
    if (run != entry.run) return false;
    if (!run) continue;
    if (run->sprms.Edits() != entry.edits || run->hugeSprms != entry.hugeSprms) return false;
  }
  return true;
}

uint32_t CPapxFkpSizeCache::GetSize(const CPapxGroup& group) {
  if (StillCounted(group)) return size_;
  size_ = GetPapxFkpSize(group);
  counted_.resize(group.runs.size());
  for (size_t i = 0; i < group.runs.size(); ++i) {
    Counted& entry = counted_[i];
    entry.run = group.runs[i];
    if (entry.run) {
      entry.edits = entry.run->sprms.Edits();
      entry.hugeSprms = entry.run->hugeSprms;
    } else {
      entry.edits = 0;
      entry.hugeSprms.clear();
    }
  }
  valid_ = true;
  return size_;
}

void CPapxFkpSizeCache::Clear() {
  valid_ = false;
  size_ = 0;
  counted_.clear();
}

}  // namespace doc97
