/*
 * Takes its input from a finished grid analysis, then searches shapes, nests or sorts them, and
 * emits regions. The order matters: emission uses the id indexes that the search builds and
 * numbers the regions by the final order of the shape list.
 */
#include "layout/table/regions/page_frame_analyzer.h"

#include "layout/table/regions/limits.h"

CPageFrameAnalyzer::CPageFrameAnalyzer(const CPageGridAnalyzer& gridAnalyzer) : CPageGridAnalyzerBase(gridAnalyzer) {
  auto copyFree = [](const CRulingList& from, const std::vector<int32_t>& owners, CRulingList* to,
                     std::vector<int32_t>* toOwners) {
    std::vector<CRulingLine>& lines = to->MutableLines();
    for (size_t i = 0; i < from.size(); ++i) {
      // A ruling without an owner entry is left out, like an owned one.
      if (i < owners.size() && owners[i] < 0) lines.push_back(from[i]);
    }
    // Sized from the filtered list, so that both lengths agree when SearchShapes compares them.
    toOwners->assign(lines.size(), -1);
  };
  copyFree(gridAnalyzer.horizontalRulings, gridAnalyzer.horizontalOwner, &horizontalRulings, &horizontalOwner);
  copyFree(gridAnalyzer.verticalRulings, gridAnalyzer.verticalOwner, &verticalRulings, &verticalOwner);
  largeCircles = gridAnalyzer.GetLargeCircles();
  boxes = gridAnalyzer.GetBoxes();
}

CPageFrameAnalyzer::~CPageFrameAnalyzer() = default;

int32_t CPageFrameAnalyzer::Run(uint32_t runFlags) {
  flags = runFlags;
  ShapeList shapes;
  if (!SearchShapes(&shapes)) return -1;
  if (shapes.empty() || shapes.size() > region_limits::kMaxShapes) return -1;
  if (shapes.size() <= region_limits::kMaxNestedShapes) {
    NestShapes(&shapes);
  } else {
    SortAndThinShapes(&shapes);
  }
  EmitRegions(shapes);
  return 0;
}
