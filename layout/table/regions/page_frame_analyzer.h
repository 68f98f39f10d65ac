#pragma once

// CPageFrameAnalyzer: the framed regions a page's vector graphics mark off
// outside its grids, for the text-editing engine. Built from a grid
// analyser whose run is over, it keeps the rulings no retained grid uses
// (the free rulings), the boxes and the large circles. Its run pairs the
// free rulings into rectangles closed by four of them (ruled frames),
// takes boxes and large circles as box shapes, nests the shapes (two
// nearly equal nested shapes become one double frame, inner shapes come
// first with raised levels) or, for long lists, sorts and thins them, and
// emits one CFrameRegion per shape large enough, marking each free
// ruling that only draws a region's frame with that region's index.

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/grid/page_grid_analyzer_base.h"
#include "layout/table/regions/frame_region.h"
#include "layout/table/regions/region_shape.h"

class CPageFrameAnalyzer : public CPageGridAnalyzerBase {
 public:
  // Copies the analyser's set-up, its free rulings (owner -1 each), large
  // circles and boxes; the analyser is neither changed nor kept.
  explicit CPageFrameAnalyzer(const CPageGridAnalyzer& gridAnalyzer);
  ~CPageFrameAnalyzer() override;

  // Records `runFlags` and runs the analysis once: 0 when the regions were
  // emitted (also when none was large enough); -1, with the regions and
  // owner marks left as they were, when no shape or more than
  // region_limits::kMaxShapes were found or a ruling list lost step with
  // its owner list.
  virtual int32_t Run(uint32_t runFlags);

  using ShapeList = std::vector<std::shared_ptr<CRegionShape>>;

  // The shape search: ruled frames, then large circles, then boxes; false
  // when a ruling list and its owner list differ in length afterwards.
  bool SearchShapes(ShapeList* shapes);
  // Nesting of up to region_limits::kMaxNestedShapes shapes.
  static void NestShapes(ShapeList* shapes);
  // Ordering of longer lists: by top (highest first), left, then size;
  // a shape holding the one before it is dropped.
  static void SortAndThinShapes(ShapeList* shapes);
  // Empties the regions and writes one per shape of at least 8 x 8 in the
  // analyser's matrix (any size with keepAllGrids), marking their rulings.
  void EmitRegions(ShapeList& shapes);

  // The regions of the last emission, in emission order.
  std::list<std::unique_ptr<CFrameRegion>> regions;

 private:
  // Per direction, the list index of the last ruling with each id.
  std::unordered_map<int32_t, size_t> horizontalIndex_;
  std::unordered_map<int32_t, size_t> verticalIndex_;
};

// A's rectangle holds b's, or a is no smaller than b and more than 0.8 of
// b's area lies in a. A shape without area covers nothing.
bool ShapeCovers(const CRegionShape& a, const CRegionShape& b);
// The order of long lists: higher top first, then smaller left, then
// smaller width + height (exact comparisons).
bool RegionShapeOrderLess(const CRegionShape& a, const CRegionShape& b);
// Appends one box shape per box of at least 5 x 5.
void AddBoxShapes(const std::vector<CGridBox>& boxes, CPageFrameAnalyzer::ShapeList* shapes);
