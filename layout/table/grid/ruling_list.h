#pragma once

// CRulingList: one sorted list of rulings. Inserting keeps the order by
// bisection and a local merge, so the list is held in blocks while it
// grows (an insertion near the front moves one block, not the whole list);
// readers see it as one contiguous vector.

#include <cstddef>
#include <vector>

#include "layout/table/grid/ruling_line.h"

class CRulingList {
 public:
  size_t size() const { return flatOwns_ ? flat_.size() : size_; }
  bool empty() const { return size() == 0; }
  const CRulingLine& operator[](size_t index) const;

  // The first index whose ruling does not satisfy `pred`, found by
  // bisection over the indices as std::partition_point does (the list need
  // not be partitioned: the answer is then wherever the halving leads).
  template <typename Pred>
  size_t PartitionPoint(Pred pred) const {
    size_t first = 0;
    size_t count = size();
    while (count > 0) {
      const size_t step = count / 2;
      if (pred((*this)[first + step])) {
        first += step + 1;
        count -= step + 1;
      } else {
        count = step;
      }
    }
    return first;
  }

  // Puts `line` before index `index` (at the end for size()).
  void Insert(size_t index, const CRulingLine& line);
  // Replaces the rulings [first, last) (at least one) by `line`.
  void ReplaceRange(size_t first, size_t last, const CRulingLine& line);
  void Clear();

  // The whole list as one vector (valid until the list changes).
  const std::vector<CRulingLine>& Lines() const;
  // The vector itself, for callers that sort or append on their own; the
  // next insertion goes on from what they left.
  std::vector<CRulingLine>& MutableLines();

 private:
  // Turns the flat vector back into blocks.
  void MakeBlocks();
  // The block holding `index` and the index inside it.
  void Locate(size_t index, size_t* block, size_t* offset) const;
  void UpdateStarts(size_t fromBlock);

  std::vector<std::vector<CRulingLine>> blocks_;
  std::vector<size_t> starts_;
  size_t size_ = 0;
  // The flat view: a cache of the blocks, or the list itself once
  // MutableLines handed it out (then blocks_ is empty).
  mutable std::vector<CRulingLine> flat_;
  mutable bool flatValid_ = true;
  bool flatOwns_ = false;
};
