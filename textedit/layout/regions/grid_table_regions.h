#pragma once

// CGridTableRegions: a detected grid of two or more cells as the analysis
// sees a table: its cells' rectangles and one cell region per cell, made
// on first request and kept.

#include <cstdint>
#include <memory>
#include <vector>

#include "textedit/analysis/analysis_region.h"

class CPageGrid;

namespace textedit {

class CGridTableRegions : public analysis::CTableRegionSet {
 public:
  // `grid` is not owned and may be null.
  explicit CGridTableRegions(const CPageGrid* grid);

  int32_t GetCount() const override;
  CPdfiumRect GetCellRect(int32_t index) const override;
  std::shared_ptr<analysis::CAnalysisRegion> GetCell(int32_t index) override;

 private:
  const CPageGrid* grid_;
  std::vector<std::shared_ptr<analysis::CAnalysisRegion>> cells_;
};

}  // namespace textedit
