/*
 * Prepares each block and sends it through one shared pipeline. For every block the edge lines are
 * marked, then table and rectangle regions are assigned, and what remains goes through the
 * pipeline, which is attached for that run and detached afterwards. The first step that fails ends
 * the whole call.
 */
#include "textedit/analysis/block_analyzer.h"

#include <cmath>

#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/block_pipeline.h"
#include "textedit/analysis/region_analysis.h"
#include "textedit/analysis/region_extraction_stage.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

// A piece without a rectangle counts as having its top at 0, and so takes part in the search for
// the edge lines.
float TopOf(const CTextPiece& piece) {
  const CPdfiumRect* rect = piece.GetRect();
  return rect != nullptr ? rect->top : 0.0f;
}

}  // namespace

CBlockAnalyzer::CBlockAnalyzer()
    : pipeline_(std::make_shared<CBlockPipeline>()), regionStage_(std::make_shared<CRegionExtractionStage>()) {
  regionStage_->BuildRules();
}

CBlockAnalyzer::~CBlockAnalyzer() = default;

void CBlockAnalyzer::SetMode(uint8_t mode) {
  pipeline_->SetMode(mode == 0 ? kNormalMode : kFallbackMode);
  // Storing the mode does not change stages that already exist. With no block attached this builds
  // nothing, and the next BuildStages makes the stages for the stored mode.
  pipeline_->RebuildModeStages();
}

uint8_t CBlockAnalyzer::GetMode() const { return pipeline_->GetMode(); }

void CBlockAnalyzer::SetSource(const std::shared_ptr<RunBuilder>& builder) { pipeline_->SetRunBuilder(builder); }

bool CBlockAnalyzer::AnalyzeBlocks(const std::vector<std::shared_ptr<AnalysisBlock>>& blocks) {
  if (blocks.empty()) return false;
  for (const auto& block : blocks) {
    if (!block) return false;
    // Marking comes before the regions are assigned, so that the highest and lowest lines are
    // found among the pieces of the whole block.
    MarkEdgeLines(block->pieces);
    if (!AssignTableRegions(this, block)) return false;
    if (!AssignRectRegions(this, block)) return false;
    if (!AnalyzeBlock(block)) return false;
  }
  return true;
}

bool CBlockAnalyzer::AnalyzeBlock(const std::shared_ptr<AnalysisBlock>& block) {
  bool ok = pipeline_->BuildStages(block);
  // This is called even if building failed; the pipeline is then not ready and returns false at
  // once.
  ok = pipeline_->RunStages() && ok;
  // Detaching drops the pipeline's hold on the block and makes it not ready. The false returned
  // here is expected and ignored.
  pipeline_->BuildStages(nullptr);
  return ok;
}

void MarkEdgeLines(const std::vector<std::shared_ptr<CTextPiece>>& pieces) {
  if (pieces.size() < 2) return;
  CTextPiece* highest = nullptr;
  CTextPiece* lowest = nullptr;
  for (const auto& piece : pieces) {
    if (!piece) continue;
    if (highest == nullptr) {
      highest = lowest = piece.get();
      continue;
    }
    const float top = TopOf(*piece);
    if (top > TopOf(*highest)) {
      highest = piece.get();
    } else if (top < TopOf(*lowest)) {
      lowest = piece.get();
    }
  }
  if (highest == nullptr) return;
  highest->SetEdgeLine(true);
  lowest->SetEdgeLine(true);
  const float high = TopOf(*highest);
  const float low = TopOf(*lowest);
  for (const auto& piece : pieces) {
    if (!piece) continue;
    const float top = TopOf(*piece);
    // With tops of 700, 697, 550, 404 and 400, the pieces at 697 and 404 are marked along with the
    // two extremes, and the one at 550 is not.
    if (std::fabs(top - high) <= 5.0f || std::fabs(top - low) <= 5.0f) piece->SetEdgeLine(true);
  }
}

}  // namespace textedit::analysis
