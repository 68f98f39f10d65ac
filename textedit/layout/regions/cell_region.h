#pragma once

// CCellRegion: one cell of a detected table grid as a region of the
// analysis (kind 1); its id is the grid's.

#include <cstdint>
#include <memory>

#include "textedit/analysis/analysis_region.h"

class CGridCell;

namespace textedit {

class CCellRegion : public analysis::CAnalysisRegion {
 public:
  // `cell` may be null (a region without cell has the zero rectangle).
  CCellRegion(const CGridCell* cell, int32_t id) : cell_(cell), id_(id) {}

  // The cell's rectangle on the page.
  CPdfiumRect GetRect() const override;
  std::shared_ptr<analysis::AnalysisBlock> GetBlock() const override { return block_; }
  void SetBlock(const std::shared_ptr<analysis::AnalysisBlock>& block) override { block_ = block; }
  int32_t GetId() const override { return id_; }
  int32_t GetKind() const override { return analysis::kCellRegionKind; }

 private:
  const CGridCell* cell_;
  int32_t id_;
  std::shared_ptr<analysis::AnalysisBlock> block_;
};

}  // namespace textedit
