/*
 * Folds rectangles into block summaries; `position` must lie within the blocks allotted at
 * construction.
 */
#include "layout/table/ruled/block_reach.h"

#include <algorithm>

void CBlockReach::Note(size_t position, const CPdfiumRect& rect, float area) {
  Block& block = blocks_[position / kBlock];
  if (!block.used) {
    // The first rectangle replaces the defaults, as a leastArea of 0 would otherwise stay the
    // minimum.
    block = {rect, area, true};
    return;
  }
  block.reach.left = std::min(block.reach.left, rect.left);
  block.reach.right = std::max(block.reach.right, rect.right);
  block.reach.bottom = std::min(block.reach.bottom, rect.bottom);
  block.reach.top = std::max(block.reach.top, rect.top);
  block.leastArea = std::min(block.leastArea, area);
}
