#pragma once

// CChpxFkpSizeCache: GetChpxFkpSize of a character-run group, kept from
// one ask to the next. The runs counted by the last ask are kept with the
// edit count their lists had then; an ask counts again only from the first
// run that was added, removed, replaced, edited or given another kind
// since, so asking after every emission costs the new runs rather than the
// whole group, and a run nobody edited costs two comparisons. Modifiers
// are never changed once in a list (a change puts a fresh object in its
// place), so an unedited list holds what it held when counted. While a
// group holds few distinct lists (a page holds some ten), a run's list is
// compared with each of them, from the last modifier on; past
// kLinearLists they are looked up by the hash of their operand bytes, and
// Equals decides within one hash, so a run costs its own list rather than
// one comparison per distinct list; a modifier object hashed before (runs
// start with their predecessor's, and equal run properties share objects)
// is not hashed again. Runs inserted in front of the last few counted
// ones (a new run goes in front of a story's closing run) leave those
// counted: they are taken back behind the new runs, each compared only
// with the new runs' distinct lists. The answer is always
// GetChpxFkpSize's for the group.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "writers/office97/doc/file/story_entries.h"

namespace doc97 {

class CChpxFkpSizeCache {
 public:
  uint32_t GetSize(const CChpxGroup& group) { return GetSizeKnowing(group, 0); }
  // GetSize, given that the first `unchanged` runs of the group are still
  // the ones counted there, unedited and of the same kinds (the caller
  // knows it): the runs from there on are checked as GetSize checks them.
  uint32_t GetSizeKnowing(const CChpxGroup& group, size_t unchanged);
  // Forgets the counted runs and the known sprm hashes (and lets their
  // objects go): needed after a picture's location was set in place, as
  // the save does.
  void Clear();

 private:
  // One run as it was counted, and the count up to and including it.
  struct Counted {
    std::shared_ptr<CChpxRun> run;
    // The run's list edits when it was counted.
    uint64_t edits = 0;
    uint32_t runKind = kRunText;
    // Whether the run's list is one of the distinct lists later runs may
    // share, and its hash once it went into its hash's bucket.
    bool distinct = false;
    // For a distinct run: whether every modifier of its list equals
    // itself, so that a run holding the same vector shares its list.
    bool selfEqual = false;
    uint64_t hash = 0;
    uint64_t listBytes = 0;
    uint64_t runCount = 0;
  };

  // Whether the run at `index` is still the one counted there.
  bool StillCounted(size_t index, const std::shared_ptr<CChpxRun>& run) const;
  // Forgets the counted runs; the known sprm hashes stay.
  void ForgetRuns();
  // Forgets the counted runs from index `keep` on.
  void DropFrom(size_t keep);
  // Counts runs inserted at `at` in front of the counted runs from `at`
  // on, which follow them unchanged; false (nothing done) unless that is
  // what happened and neither side holds an inline picture.
  bool CountInsertedInFront(const CChpxGroup& group, size_t at);
  void Count(const std::shared_ptr<CChpxRun>& run);
  // Puts the distinct lists not yet hashed into their buckets.
  void HashDistinct();
  uint64_t ListHash(const SprmList& list);

  // Distinct lists a run is compared with one by one.
  static constexpr size_t kLinearLists = 16;
  // The most counted runs taken back behind inserted ones.
  static constexpr size_t kMaxMovedRuns = 4;

  // By the address of a list vector, the counted distinct run (index + 1)
  // last seen holding it: a run holding the vector of a counted distinct
  // run whose list equals itself shares that list without comparing
  // modifiers. Only a hint: the run there is checked to hold the vector.
  static constexpr size_t kVectorHints = 64;
  std::array<uint32_t, kVectorHints> vectorHints_{};
  static size_t HintPlace(const SprmList* vector) {
    return static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(vector)) * 0x9E3779B97F4A7C15ull) >>
                               58);
  }

  std::vector<Counted> counted_;
  // Counted runs taken back behind inserted ones, with their own list
  // bytes.
  std::vector<std::pair<Counted, uint64_t>> moved_;
  // The hashes of one run's sprms while it is counted.
  std::vector<uint64_t> sprmHashes_;
  // The distinct runs (indexes into counted_, in order): runs whose lists
  // were counted and that later runs may share. The first hashed_ of them
  // are in buckets_, per hash in order.
  std::vector<size_t> distinct_;
  size_t hashed_ = 0;
  std::unordered_map<uint64_t, std::vector<size_t>> buckets_;
  // The hash of each modifier object met, by address. The map holds the
  // objects, so an address is not reused while it is in the map; it is
  // emptied once it holds kMaxKnownSprms.
  static constexpr size_t kMaxKnownSprms = 8192;
  std::unordered_map<const CSprm*, std::pair<std::shared_ptr<CSprm>, uint64_t>> knownSprms_;
};

}  // namespace doc97
