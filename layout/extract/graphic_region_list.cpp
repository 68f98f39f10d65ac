/*
 * Turns a page's paths and pictures into a list of device-space rectangles, each standing for one
 * or more elements. CollectGraphicRegions fills the list; MergeGraphicRegions then sorts it, joins
 * nearly equal regions and drops thin ones. The overlap ratio test and the band's bounds update
 * work apart from that list.
 */
#include "layout/extract/graphic_region_list.h"

#include <cmath>
#include <vector>

#include "layout/extract/rect_math.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/model/path_element.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_band.h"

namespace {

// Share of each other's area two regions must cover to merge, and the
// distance within which one's top meets the other's bottom.
constexpr float kSameShare = 0.9f;
constexpr float kEdgeDistance = 3.0f;
constexpr float kMinExtent = 1.0f;

// Both edges must be smaller, so regions at left 0, bottom 10 and left 5, bottom 2 compare as
// equal.
bool Before(const GraphicRegion& x, const GraphicRegion& y) {
  return x.rect.left < y.rect.left && x.rect.bottom < y.rect.bottom;
}

}  // namespace

// The argument order matters: with a 10 by 10 and b a 5 by 10 part of it the ratio is 0.5, with
// the two swapped it is 1.
bool RectOverlapRatioExceeds(const CPdfiumRect& a, const CPdfiumRect& b, float threshold) {
  const float area = RectArea(a);
  if (!(area != 0)) return false;
  return RectArea(Intersected(a, b)) / area > threshold;
}

void CollectGraphicRegions(CGraphicRegionList& list, const CLayoutPage& page, bool skipPaths) {
  list.pageMatrix = page.GetPageToDevice();
  const CPdfiumMatrix& m = list.pageMatrix;
  // Products of large floats still fit in a double, so the test below sees the real determinant.
  const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  if (det != 0 && std::isfinite(det)) list.inverse = m.GetInverse();
  auto add = [&](const CPageElement& element) {
    list.regions.push_back({m.TransformRect(element.rect), static_cast<int32_t>(static_cast<uint32_t>(element.orderNumber))});
  };
  if (!skipPaths) {
    for (const auto& path : page.pathElements) {
      if (path) add(*path);
    }
  }
  for (const auto& element : page.pictureElements) {
    if (element) add(*element);
  }
}

bool RectsNearlySame(const CPdfiumRect& a, const CPdfiumRect& b) {
  if (a.Contains(b) || b.Contains(a)) return true;
  const float shared = RectArea(Intersected(a, b));
  const float areaA = RectArea(a);
  const float areaB = RectArea(b);
  if (areaA > 0 && areaB > 0 && shared / areaA > kSameShare && shared / areaB > kSameShare) return true;
  return std::fabs(a.top - b.bottom) < kEdgeDistance;
}

void MergeGraphicRegions(CGraphicRegionList& list) {
  // The list's own merge sort is stable and needs no strict order.
  list.regions.sort(Before);
  std::list<GraphicRegion> merged;
  for (const GraphicRegion& region : list.regions) {
    bool joined = false;
    for (GraphicRegion& m : merged) {
      if (RectsNearlySame(region.rect, m.rect)) {
        // Later regions are compared with the grown rectangle, so a chain of neighbours can end up
        // as one region.
        m.rect.Union(region.rect);
        if (region.order < m.order) m.order = region.order;
        joined = true;
        break;
      }
    }
    if (!joined) merged.push_back(region);
  }
  list.regions = std::move(merged);
  // Thin regions go last, so a strip 0.5 high can still join a neighbour before the size test.
  DropThinRegions(list);
}

void DropThinRegions(CGraphicRegionList& list) {
  list.regions.remove_if([](const GraphicRegion& r) {
    return r.rect.right - r.rect.left < kMinExtent || r.rect.top - r.rect.bottom < kMinExtent;
  });
}

void UpdateGroupBounds(CTextBand& band) {
  CRectUnion bounds;
  for (const auto& column : band.columns) {
    if (!column) continue;
    // The column's rectangle must be up to date before it is added to the union.
    column->UpdateBounds();
    bounds.Add(column->rect);
  }
  band.rect = bounds.Get();
}
