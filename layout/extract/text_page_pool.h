#pragma once

// CTextPagePool: the words of one rotation filed by baseline, in bins 4
// units of baseline wide (bin index (int)(base x 0.25)). Each bin holds a
// singly linked list sorted by the words' primary start, ascending for
// effective rotations 0 and 1 and descending for 2 and 3; a new word goes
// before words with the same key. The pool owns its words.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class CTextPageWord;

class CTextPagePool {
 public:
  CTextPagePool() = default;
  ~CTextPagePool();
  CTextPagePool(const CTextPagePool&) = delete;
  CTextPagePool& operator=(const CTextPagePool&) = delete;

  // The bin index of a baseline coordinate (saturated well inside the
  // 32-bit range; 0 for NaN), not clamped to the pool.
  static int32_t BinIndex(double coordinate);
  // BinIndex clamped into [lowest, highest].
  int32_t GetBaseIdx(double coordinate) const;

  // Files `word` (taken over) in the bin of its base. An empty pool spans
  // 128 bins on either side of it; a bin outside the span widens it by
  // 128 bins beyond, at most to extract_limits::kMaxPoolBins bins, and
  // words beyond that go to the outermost bin.
  void AddWord(CTextPageWord* word);
  // The first word of bin `index`; null for an empty bin or an index
  // outside the span.
  CTextPageWord* GetPool(int32_t index) const;
  // Unlinks `word`, which follows `previous` in bin `index` (previous null:
  // the bin's head); the caller owns it afterwards.
  void Unlink(int32_t index, CTextPageWord* previous, CTextPageWord* word);

  // The lowest bin holding a word; above `highest` when the pool is
  // empty. Searches from a bound kept between calls, so that taking words
  // from the bottom bins up does not scan the emptied bins again.
  int32_t FirstFilledBin() const;

  bool IsEmpty() const { return count_ == 0; }
  size_t Count() const { return count_; }

  // The span of bins; lowest 0 and highest -1 when empty.
  int32_t lowest = 0;
  int32_t highest = -1;

 private:
  void SetPool(int32_t index, CTextPageWord* word);

  std::vector<CTextPageWord*> bins_;
  size_t count_ = 0;
  CTextPageWord* cursor_ = nullptr;
  int32_t cursorBin_ = -1;
  // No bin below this one holds a word: filing a word lowers it,
  // FirstFilledBin raises it to the bin it finds.
  mutable int32_t filledFrom_ = std::numeric_limits<int32_t>::max();
};

// Whether `a` files strictly after `b` in a bin (by a's effective rotation).
bool PoolKeyAfter(const CTextPageWord& a, const CTextPageWord& b);
