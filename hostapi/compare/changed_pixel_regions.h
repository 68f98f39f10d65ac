#pragma once

// The regions of an image pair whose pixels changed: changed pixels are
// clustered into 8-connected groups, in the order of each group's first
// pixel when the image is scanned column by column; groups of at least
// 3 x 3 pixels' area become regions (all groups when none is that large),
// and a region absorbs a later one when the larger of the two fills more
// than 90 % of their union.

#include <cstdint>
#include <functional>
#include <vector>

namespace textedit::compare {

// A box of whole pixels, both ends included.
struct CPixelRegion {
  int32_t minX = 0;
  int32_t minY = 0;
  int32_t maxX = 0;
  int32_t maxY = 0;
  bool operator==(const CPixelRegion&) const = default;
};

// Scans `width` x `height` pixels column by column, asking `differs` (x, y)
// for each and `afterColumn` (x) after each column; `afterColumn` answers
// false to stop, and the scan then ends with no regions and false. Too many
// separate groups (compare_limits.h) give one region, the box of every
// changed pixel.
bool FindChangedPixelRegions(int32_t width, int32_t height, const std::function<bool(int32_t, int32_t)>& differs,
                             const std::function<bool(int32_t)>& afterColumn, std::vector<CPixelRegion>* regions);

}  // namespace textedit::compare
