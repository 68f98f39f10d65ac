/*
 * Files words into bins by a quarter of their baseline and keeps each bin's list sorted with
 * PoolKeyAfter. AddWord widens the bin vector if needed, then walks from the last filed word or
 * from the bin's head to the insertion point. `lowest` ties absolute bin indices to vector
 * positions, so it has to move together with an insertion at the vector's front. Words still filed
 * are deleted with the pool, while Unlink hands one back to the caller.
 */
#include "layout/extract/text_page_pool.h"

#include <algorithm>
#include <cmath>

#include "layout/extract/limits.h"
#include "layout/extract/text_page_word.h"
#include "platform/textutil/checked_size.h"

namespace {

// Bins an empty pool takes on either side of its first word, and a growth
// beyond a bin outside the span.
constexpr int32_t kBinMargin = 128;
// Bin indices stay within this magnitude so that spans never overflow.
constexpr double kMaxBinMagnitude = 1 << 28;

void DeleteList(CTextPageWord* word) {
  while (word) {
    CTextPageWord* next = word->next;
    delete word;
    word = next;
  }
}

}  // namespace

bool PoolKeyAfter(const CTextPageWord& a, const CTextPageWord& b) {
  switch (a.EffectiveRotation()) {
    case 0: return a.xMin > b.xMin;
    case 1: return a.yMin > b.yMin;
    case 2: return a.xMax < b.xMax;
    default: return a.yMax < b.yMax;
  }
}

CTextPagePool::~CTextPagePool() {
  for (CTextPageWord* head : bins_) DeleteList(head);
}

int32_t CTextPagePool::BinIndex(double coordinate) {
  double scaled = coordinate * 0.25;
  // NaN is tested first because clamp would let it through and casting it to an integer is
  // undefined.
  if (std::isnan(scaled)) return 0;
  scaled = std::clamp(scaled, -kMaxBinMagnitude, kMaxBinMagnitude);
  // The cast truncates towards zero, so bin 0 takes bases from above -4 to below 4: base 10 gives
  // 2.5 and bin 2, base -10 gives bin -2.
  return static_cast<int32_t>(scaled);
}

int32_t CTextPagePool::GetBaseIdx(double coordinate) const {
  int32_t index = BinIndex(coordinate);
  if (index < lowest) return lowest;
  if (index > highest) return highest;
  return index;
}

CTextPageWord* CTextPagePool::GetPool(int32_t index) const {
  if (index < lowest || index > highest) return nullptr;
  return bins_[static_cast<size_t>(index - lowest)];
}

void CTextPagePool::SetPool(int32_t index, CTextPageWord* word) {
  if (index < lowest || index > highest) return;
  bins_[static_cast<size_t>(index - lowest)] = word;
  if (word && index < filledFrom_) filledFrom_ = index;
}

int32_t CTextPagePool::FirstFilledBin() const {
  int32_t bin = std::max(filledFrom_, lowest);
  while (bin <= highest && !bins_[static_cast<size_t>(bin - lowest)]) ++bin;
  filledFrom_ = bin;
  return bin;
}

void CTextPagePool::Unlink(int32_t index, CTextPageWord* previous, CTextPageWord* word) {
  if (!word) return;
  if (previous) {
    previous->next = word->next;
  } else {
    SetPool(index, word->next);
  }
  word->next = nullptr;
  --count_;
  // The caller may delete the word, so a cursor left on it would dangle; the next AddWord then
  // scans from the head.
  if (cursor_ == word) {
    cursor_ = nullptr;
    cursorBin_ = -1;
  }
}

void CTextPagePool::AddWord(CTextPageWord* word) {
  if (!word) return;
  int32_t index = BinIndex(word->base);
  if (highest < lowest) {
    bins_.assign(static_cast<size_t>(2 * kBinMargin + 1), nullptr);
    // A first word with base 100 falls in bin 25 and opens 257 bins, -103 to 153.
    lowest = index - kBinMargin;
    highest = index + kBinMargin;
  } else if (index < lowest) {
    // The cap can push the new bottom up to `lowest` or above it, and then nothing grows.
    int32_t newLowest = std::max(index - kBinMargin, highest - extract_limits::kMaxPoolBins + 1);
    if (newLowest < lowest) {
      const size_t grow = static_cast<size_t>(lowest - newLowest);
      bins_.reserve(textutil::CheckedAdd(bins_.size(), grow));
      bins_.insert(bins_.begin(), grow, nullptr);
      lowest = newLowest;
    }
  } else if (index > highest) {
    int32_t newHighest = std::min(index + kBinMargin, lowest + extract_limits::kMaxPoolBins - 1);
    if (newHighest > highest) {
      const size_t grow = static_cast<size_t>(newHighest - highest);
      bins_.resize(textutil::CheckedAdd(bins_.size(), grow), nullptr);
      highest = newHighest;
    }
  }
  index = std::clamp(index, lowest, highest);

  CTextPageWord* previous = nullptr;
  CTextPageWord* scan = GetPool(index);
  // The list is sorted, so a word that files after the cursor also files after everything before
  // the cursor, and the walk can start there.
  if (cursor_ && cursorBin_ == index && PoolKeyAfter(*word, *cursor_)) {
    previous = cursor_;
    scan = cursor_->next;
  }
  while (scan && PoolKeyAfter(*word, *scan)) {
    previous = scan;
    scan = scan->next;
  }
  word->next = scan;
  if (previous) {
    previous->next = word;
  } else {
    SetPool(index, word);
  }
  cursor_ = word;
  cursorBin_ = index;
  ++count_;
}
