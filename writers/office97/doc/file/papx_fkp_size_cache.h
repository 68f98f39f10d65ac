#pragma once

// CPapxFkpSizeCache: GetPapxFkpSize of a paragraph-run group, kept from one
// ask to the next. The emitter asks after every emission, and most
// emissions only add text to the last paragraph, which leaves the size as
// it was. The cache keeps the runs of the last ask with the edit counts
// of their lists and their huge lists (the same modifier objects) as they
// were then, with the count up to each run, and counts again only from
// the first run that was added, removed, replaced, edited or given another
// huge list (a new paragraph goes in front of the closing one, near the
// end). Modifiers are never changed once in a list (a change puts a fresh
// object in its place), so an unedited list holds what it held. The
// answer is always GetPapxFkpSize's.

#include <cstddef>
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
  // One run as it was counted, and the count up to and including it.
  struct Counted {
    std::shared_ptr<CPapxRun> run;
    uint64_t edits = 0;
    SprmList hugeSprms;
    // Whether the run's list is one of the distinct lists later runs may
    // share.
    bool distinct = false;
    uint64_t listBytes = 0;
    uint64_t runCount = 0;
  };

  // Whether the run at `index` is still the one counted there.
  bool StillCounted(size_t index, const std::shared_ptr<CPapxRun>& run) const;
  void Count(const std::shared_ptr<CPapxRun>& run);

  std::vector<Counted> counted_;
  // The distinct runs (indexes into counted_, in order).
  std::vector<size_t> distinct_;
};

}  // namespace doc97
