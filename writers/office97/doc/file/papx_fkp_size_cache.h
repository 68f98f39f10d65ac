#pragma once

// CPapxFkpSizeCache: GetPapxFkpSize of a paragraph-run group, kept from one
// ask to the next. The emitter asks after every emission, and most
// emissions only add text to the last paragraph, which leaves the size as
// it was. The cache keeps the runs of the last ask with the edit counts
// of their lists and their huge lists (the same modifier objects) as they
// were then, and counts the group again only when a run was added,
// removed, replaced, edited or given another huge list. Modifiers are
// never changed once in a list (a change puts a fresh object in its
// place), so an unedited list holds what it held. The answer is always
// GetPapxFkpSize's.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/doc/file/story_entries.h"

namespace doc97 {

class CPapxFkpSizeCache {
 public:
  uint32_t GetSize(const CPapxGroup& group);
  // Forgets the group counted last (and lets its objects go).
  void Clear();

 private:
  struct Counted {
    std::shared_ptr<CPapxRun> run;
    uint64_t edits = 0;
    SprmList hugeSprms;
  };

  bool StillCounted(const CPapxGroup& group) const;

  bool valid_ = false;
  uint32_t size_ = 0;
  std::vector<Counted> counted_;
};

}  // namespace doc97
