#pragma once

// CRectRegion: a rectangle of the page that the analysis treats as a
// block of its own (kind 2): a framed region of the page, or the cell of
// a one-cell grid. It keeps the whole region record; its id is the low 32
// bits of the record's level.

#include <cstdint>
#include <memory>

#include "layout/table/regions/frame_region.h"
#include "textedit/analysis/analysis_region.h"

namespace textedit {

class CRectRegion : public analysis::CAnalysisRegion {
 public:
  explicit CRectRegion(const CFrameRegion& record) : record_(record) {}

  CPdfiumRect GetRect() const override { return record_.GetRect(); }
  std::shared_ptr<analysis::AnalysisBlock> GetBlock() const override { return block_; }
  void SetBlock(const std::shared_ptr<analysis::AnalysisBlock>& block) override { block_ = block; }
  int32_t GetId() const override { return static_cast<int32_t>(static_cast<uint64_t>(record_.GetLevel()) & 0xFFFFFFFFu); }
  int32_t GetKind() const override { return analysis::kRectRegionKind; }
  const CFrameRegion& GetRecord() const { return record_; }

 private:
  CFrameRegion record_;
  std::shared_ptr<analysis::AnalysisBlock> block_;
};

}  // namespace textedit
