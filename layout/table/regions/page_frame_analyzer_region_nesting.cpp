// Nesting, ordering and emission of the frame region analysis.

#include <algorithm>

#include "layout/extract/rect_math.h"
#include "layout/extract/safe_sort.h"
#include "layout/table/regions/double_frame_shape.h"
#include "layout/table/regions/page_frame_analyzer.h"

bool ShapeCovers(const CRegionShape& a, const CRegionShape& b) {
  const float areaA = RectArea(a.rect);
  if (!(areaA > 0.0f)) return false;
  if (a.rect.Contains(b.rect)) return true;
  const float areaB = RectArea(b.rect);
  // A 10 x 10 shape covers its equal shifted by 1, as the shared 90 exceeds 80; shifted by 3 they
  // share 70 and neither covers the other.
  return areaA >= areaB && RectArea(Intersected(a.rect, b.rect)) > 0.8f * areaB;
}

bool RegionShapeOrderLess(const CRegionShape& a, const CRegionShape& b) {
  if (a.rect.top != b.rect.top) return a.rect.top > b.rect.top;
  if (a.rect.left != b.rect.left) return a.rect.left < b.rect.left;
  return a.rect.Width() + a.rect.Height() < b.rect.Width() + b.rect.Height();
}

void CPageFrameAnalyzer::NestShapes(ShapeList* shapes) {
  ShapeList& list = *shapes;
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    size_t j = i + 1;
    while (j < list.size()) {
      CRegionShape& a = *list[i];
      CRegionShape& b = *list[j];
      if (ShapeCovers(a, b)) {
        if (RectArea(b.rect) > 0.8f * RectArea(a.rect)) {
          // The double frame keeps a's rectangle, so the earlier comparisons for i still hold.
          // After the erase j already names the next shape.
          list[i] = std::make_shared<CDoubleFrameShape>(list[j], list[i]);
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
          // Only a level that is not yet deeper is raised: with both at 0 the inner shape gets 1,
          // while an inner 3 in an outer 1 stays.
          if (b.GetLevel() <= a.GetLevel()) b.SetLevel(a.GetLevel() + 1);
          // The inner shape takes position i and has not met the shapes before j, so the scan
          // restarts. A swapped-in shape has at most 0.8 of the area it replaces, so swaps cannot
          // go on forever.
          std::swap(list[i], list[j]);
          j = i + 1;
        }
      } else if (ShapeCovers(b, a)) {
        if (RectArea(a.rect) > 0.8f * RectArea(b.rect)) {
          list[i] = std::make_shared<CDoubleFrameShape>(list[i], list[j]);
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
          // Here the rectangle at i grew to b's, so shapes already passed must be compared again.
          j = i + 1;
        } else {
          if (a.GetLevel() <= b.GetLevel()) a.SetLevel(b.GetLevel() + 1);
          ++j;
        }
      } else {
        ++j;
      }
    }
  }
}

void CPageFrameAnalyzer::SortAndThinShapes(ShapeList* shapes) {
  SafeStableSort(*shapes, [](const std::shared_ptr<CRegionShape>& a, const std::shared_ptr<CRegionShape>& b) {
    return RegionShapeOrderLess(*a, *b);
  });
  ShapeList kept;
  kept.reserve(shapes->size());
  for (size_t i = 0; i < shapes->size(); ++i) {
    // Compares with the neighbour in sorted order, even if that one was itself dropped. Levels are
    // not raised on this path.
    if (i == 0 || !(*shapes)[i]->rect.Contains((*shapes)[i - 1]->rect)) kept.push_back((*shapes)[i]);
  }
  *shapes = std::move(kept);
}

void CPageFrameAnalyzer::EmitRegions(ShapeList& shapes) {
  regions.clear();
  for (const auto& shape : shapes) {
    auto region = std::make_unique<CFrameRegion>();
    region->rect = shape->rect;
    region->level = shape->GetLevel();
    region->tag = -1;
    if (!keepAllGrids) {
      const CPdfiumRect mapped = matrix.TransformRect(region->rect);
      // Skipped before it enters the list, so a small shape uses up no index and marks no ruling.
      if (mapped.Height() < 8.0f || mapped.Width() < 8.0f) continue;
    }
    const float width = region->rect.Width();
    const float height = region->rect.Height();
    regions.push_back(std::move(region));
    const int32_t index = static_cast<int32_t>(regions.size() - 1);
    auto mark = [&](const std::vector<CRulingLine>& rulings, const std::unordered_map<int32_t, size_t>& indexOf,
                    std::vector<int32_t>& owners, float side) {
      for (const CRulingLine& ruling : rulings) {
        // A ruling that runs well past the frame does more than draw it and stays unmarked: for a
        // side of 100, length 104 is marked and 105 is not.
        if (!(ruling.end - ruling.start < side + 5.0f)) continue;
        auto at = indexOf.find(ruling.id);
        // When shapes share a ruling, the one emitted last keeps it.
        if (at != indexOf.end() && at->second < owners.size()) owners[at->second] = index;
      }
    };
    mark(shape->GetHorizontalRulings(), horizontalIndex_, horizontalOwner, width);
    mark(shape->GetVerticalRulings(), verticalIndex_, verticalOwner, height);
  }
}
