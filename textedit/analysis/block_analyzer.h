#pragma once

// The block analyzer: the layout pass hands it one block per text area of
// a page; table cells and rectangle regions claim the pieces inside them
// first and are analysed as blocks of their own, then each block runs
// through the pipeline into item groups, line groups and lines.

#include <cstdint>
#include <memory>
#include <vector>

#include "textedit/analysis/analysis_region.h"

namespace textedit::analysis {

struct AnalysisBlock;
class CBlockPipeline;
class CRegionExtractionStage;
class CTextPiece;
class RunBuilder;

using TableRegionList = std::vector<std::shared_ptr<CTableRegionSet>>;
using RectRegionList = std::vector<std::shared_ptr<CAnalysisRegion>>;

class CBlockAnalyzer {
 public:
  CBlockAnalyzer();
  ~CBlockAnalyzer();

  // Every block in order: edge lines, table regions, rectangle regions,
  // then the pipeline. False for an empty list, a null block or at the
  // first failing block (earlier blocks keep their results).
  bool AnalyzeBlocks(const std::vector<std::shared_ptr<AnalysisBlock>>& blocks);
  // One block through the pipeline, attached for the run only.
  bool AnalyzeBlock(const std::shared_ptr<AnalysisBlock>& block);

  // 0 the normal mode, anything else the fallback mode.
  void SetMode(uint8_t mode);
  uint8_t GetMode() const;
  void SetSource(const std::shared_ptr<RunBuilder>& builder);
  bool GetKeepRegionBlocks() const { return keepRegionBlocks_; }
  void SetKeepRegionBlocks(bool keep) { keepRegionBlocks_ = keep; }
  TableRegionList& GetTableRegions() { return tableRegions_; }
  RectRegionList& GetRectRegions() { return rectRegions_; }
  CRegionExtractionStage* GetRegionStage() const { return regionStage_.get(); }
  CBlockPipeline* GetPipeline() const { return pipeline_.get(); }

 private:
  std::shared_ptr<CBlockPipeline> pipeline_;
  TableRegionList tableRegions_;
  RectRegionList rectRegions_;
  std::shared_ptr<CRegionExtractionStage> regionStage_;
  bool keepRegionBlocks_ = false;
};

// Marks the pieces on the highest and the lowest line of a block (tops
// within 5 of the highest or the lowest top); nothing for fewer than two
// pieces. Flags are only set.
void MarkEdgeLines(const std::vector<std::shared_ptr<CTextPiece>>& pieces);

}  // namespace textedit::analysis
