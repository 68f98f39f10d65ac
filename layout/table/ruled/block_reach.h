#pragma once

// CBlockReach: a summary of a list of rectangles held by position, one per
// block of 64 positions: a rectangle holding every rectangle noted in the
// block and the least of their areas. Scans over the list skip a block
// whose summary rules out every position in it. Summaries only grow, so
// rectangles that left the list or moved away may still count in them.

#include <cstddef>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"

class CBlockReach {
 public:
  static constexpr size_t kBlock = 64;

  explicit CBlockReach(size_t count) : blocks_((count + kBlock - 1) / kBlock) {}

  // Takes a (normalised) rectangle and its area into the block of
  // `position`.
  void Note(size_t position, const CPdfiumRect& rect, float area = 0.0f);

  // The summary of the block holding `position`.
  const CPdfiumRect& Reach(size_t position) const { return blocks_[position / kBlock].reach; }
  float LeastArea(size_t position) const { return blocks_[position / kBlock].leastArea; }

  // True at the first position of a block.
  static bool StartsBlock(size_t position) { return position % kBlock == 0; }
  // The first position of the block after the one holding `position`.
  static size_t NextBlock(size_t position) { return (position / kBlock + 1) * kBlock; }

 private:
  struct Block {
    CPdfiumRect reach;
    float leastArea = 0.0f;
    bool used = false;
  };
  std::vector<Block> blocks_;
};
