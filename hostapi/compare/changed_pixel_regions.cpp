#include "hostapi/compare/changed_pixel_regions.h"

#include <algorithm>

#include "hostapi/compare/compare_limits.h"

namespace textedit::compare {
namespace {

// A group of changed pixels being built: a union-find node with the box of
// the pixels joined under it. Groups are numbered in the order of their
// first pixel, so the smaller number of two is the earlier group.
struct CPixelGroup {
  uint32_t parent = 0;
  CPixelRegion box;
};

uint32_t FindRoot(std::vector<CPixelGroup>& groups, uint32_t index) {
  while (groups[index].parent != index) {
    groups[index].parent = groups[groups[index].parent].parent;
    index = groups[index].parent;
  }
  return index;
}

void Extend(CPixelRegion* box, const CPixelRegion& other) {
  box->minX = std::min(box->minX, other.minX);
  box->minY = std::min(box->minY, other.minY);
  box->maxX = std::max(box->maxX, other.maxX);
  box->maxY = std::max(box->maxY, other.maxY);
}

int64_t Area(const CPixelRegion& r) {
  return (static_cast<int64_t>(r.maxX) - r.minX + 1) * (static_cast<int64_t>(r.maxY) - r.minY + 1);
}

constexpr uint32_t kNoGroup = UINT32_MAX;

}  // namespace

bool FindChangedPixelRegions(int32_t width, int32_t height, const std::function<bool(int32_t, int32_t)>& differs,
                             const std::function<bool(int32_t)>& afterColumn, std::vector<CPixelRegion>* regions) {
  regions->clear();
  if (width <= 0 || height <= 0) return true;
  const auto rows = static_cast<size_t>(height);
  // The group of each pixel of the previous and of the current column.
  std::vector<uint32_t> previous(rows, kNoGroup);
  std::vector<uint32_t> current(rows, kNoGroup);
  std::vector<CPixelGroup> groups;
  bool overflow = false;
  bool any = false;
  CPixelRegion all;
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      const auto row = static_cast<size_t>(y);
      current[row] = kNoGroup;
      if (!differs(x, y)) continue;
      const CPixelRegion pixel{x, y, x, y};
      if (any) {
        Extend(&all, pixel);
      } else {
        all = pixel;
        any = true;
      }
      if (overflow) continue;
      // The changed neighbours met earlier in the scan: three in the
      // previous column and the one above in this column.
      uint32_t roots[4];
      size_t count = 0;
      const uint32_t neighbours[4] = {row > 0 ? previous[row - 1] : kNoGroup, previous[row],
                                      row + 1 < rows ? previous[row + 1] : kNoGroup,
                                      row > 0 ? current[row - 1] : kNoGroup};
      for (uint32_t neighbour : neighbours)
        if (neighbour != kNoGroup) roots[count++] = FindRoot(groups, neighbour);
      if (count == 0) {
        if (groups.size() >= kMaxImageDiffLabels) {
          overflow = true;
          continue;
        }
        const auto index = static_cast<uint32_t>(groups.size());
        groups.push_back({index, pixel});
        current[row] = index;
        continue;
      }
      const uint32_t root = *std::min_element(roots, roots + count);
      for (size_t i = 0; i < count; ++i) {
        if (roots[i] == root || groups[roots[i]].parent != roots[i]) continue;
        groups[roots[i]].parent = root;
        Extend(&groups[root].box, groups[roots[i]].box);
      }
      Extend(&groups[root].box, pixel);
      current[row] = root;
    }
    std::swap(previous, current);
    if (!afterColumn(x)) {
      regions->clear();
      return false;
    }
  }
  if (!any) return true;
  if (overflow) {
    regions->push_back(all);
    return true;
  }
  std::vector<CPixelRegion> clusters;
  for (uint32_t i = 0; i < groups.size(); ++i)
    if (groups[i].parent == i) clusters.push_back(groups[i].box);
  for (const CPixelRegion& cluster : clusters)
    if (Area(cluster) >= 9) regions->push_back(cluster);
  if (regions->empty()) *regions = clusters;
  if (regions->size() > kMaxImageDiffRegions) {
    regions->assign(1, all);
    return true;
  }
  // A region takes in a later one when the larger of the two (this one
  // measured before it grew) fills more than 90 % of their union; after a
  // merge the search starts again behind it.
  for (size_t r = 0; r < regions->size(); ++r) {
    const int64_t area = Area((*regions)[r]);
    size_t s = r + 1;
    while (s < regions->size()) {
      CPixelRegion united = (*regions)[r];
      Extend(&united, (*regions)[s]);
      const int64_t larger = std::max(area, Area((*regions)[s]));
      if (static_cast<double>(larger) / static_cast<double>(Area(united)) > 0.9) {
        (*regions)[r] = united;
        regions->erase(regions->begin() + static_cast<std::ptrdiff_t>(s));
        s = r + 1;
      } else {
        ++s;
      }
    }
  }
  return true;
}

}  // namespace textedit::compare
