/*
 * Pulls the pieces lying in table cells and rectangles out of a block, analyses each set as a
 * block of its own and normally merges the groups back. Both Assign functions send their regions
 * through AnalyzeRegion, which extracts first and analyses second. Pieces change lists instead of
 * being duplicated, so a region handled early takes what a later one would otherwise see. The
 * extractions share the analyzer's one region stage, so SetRegion must come before each Run.
 */
#include "textedit/analysis/region_analysis.h"

#include <algorithm>
#include <cmath>

#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/block_analyzer.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/region_extraction_stage.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

constexpr float kLargeRegion = 30.0f;
constexpr int32_t kRegionBoxKind = 3;

// The negated comparisons make a rectangle with a NaN edge count as empty too.
bool IsEmptyRect(const CPdfiumRect& r) { return !(r.right > r.left) || !(r.top > r.bottom); }

// True when b and c outweigh a and d a thousandfold, as in (0, 1, -1, 0); an all-zero matrix fails
// the strict comparison.
bool IsQuarterTurn(const CPdfiumMatrix& m) {
  return std::fabs(m.b) > 1000.0f * std::fabs(m.a) && std::fabs(m.c) > 1000.0f * std::fabs(m.d);
}

std::shared_ptr<AnalysisBlock> MakeRegionBlock(const AnalysisBlock& block, const std::shared_ptr<BlockContext>& context) {
  auto region = std::make_shared<AnalysisBlock>();
  InitAnalysisBlock(region.get(), GetBlockDirection(block), context);
  return region;
}

// Appending can break the target's content order, so AnalyzeRegionBlock has to sort before it
// analyses.
void AppendPieces(std::vector<std::shared_ptr<CTextPiece>>* from, std::vector<std::shared_ptr<CTextPiece>>* to) {
  to->insert(to->end(), from->begin(), from->end());
  from->clear();
}

}  // namespace

bool AssignTableRegions(CBlockAnalyzer* analyzer, const std::shared_ptr<AnalysisBlock>& block) {
  for (const auto& table : analyzer->GetTableRegions()) {
    if (!table) continue;
    CPdfiumRect area;
    for (int32_t i = 0; i < table->GetCount(); ++i) {
      const auto cell = table->GetCell(i);
      if (!cell) continue;
      if (!AnalyzeRegion(analyzer, block, cell)) return false;
      const CPdfiumRect rect = cell->GetRect();
      // Starting over while the area is empty keeps a degenerate first cell from stretching the
      // union.
      if (IsEmptyRect(area)) {
        area = rect;
      } else {
        area.Union(rect);
      }
    }
    if (area.left < area.right && area.bottom < area.top) AddRegionBox(block, kTableSeparatorKind, area);
  }
  return true;
}

bool AssignRectRegions(CBlockAnalyzer* analyzer, const std::shared_ptr<AnalysisBlock>& block) {
  auto& regions = analyzer->GetRectRegions();
  std::shared_ptr<AnalysisBlock> current = block;
  // With 201 regions or more, one pass moves the pieces inside the union to a scratch block, and
  // each region then scans that list instead of the whole block.
  if (regions.size() > kManyRectRegions) {
    current = MakeRegionBlock(*block, CopyBlockContext(block));
    CPdfiumRect bounds;
    bool first = true;
    for (const auto& region : regions) {
      if (!region) continue;
      CPdfiumRect rect = region->GetRect();
      rect.Normalize();
      if (first) {
        bounds = rect;
        first = false;
      } else {
        bounds.Union(rect);
      }
    }
    auto* stage = analyzer->GetRegionStage();
    stage->SetRegion(bounds);
    if (!stage->Run(&block->pieces, &current->pieces)) return false;
  }
  // At equal order keys an inner rectangle must come first, or the outer one would take its
  // pieces.
  SortRegions(&regions);
  for (const auto& region : regions) {
    if (!region) continue;
    if (!AnalyzeRegion(analyzer, current, region)) return false;
  }
  if (current != block) {
    block->pieces.insert(block->pieces.end(), current->pieces.begin(), current->pieces.end());
    if (!current->groups.empty()) MoveBlockResults(current.get(), block.get(), false);
  }
  return true;
}

bool AnalyzeRegion(CBlockAnalyzer* analyzer, const std::shared_ptr<AnalysisBlock>& block,
                   const std::shared_ptr<CAnalysisRegion>& region) {
  region->SetBlock(MakeRegionBlock(*block, block->context));
  const CPdfiumRect rect = region->GetRect();
  // Failure here means an unusable rectangle or stage, so the region is skipped without failing
  // the caller.
  if (!ExtractRegionPieces(rect, analyzer, block, region)) {
    if (!analyzer->GetKeepRegionBlocks()) region->SetBlock(nullptr);
    return true;
  }
  const auto regionBlock = region->GetBlock();
  if (!regionBlock || regionBlock->pieces.empty()) {
    // A rectangle without pieces still leaves a box when both sides reach 30: 40 by 35 does, 40 by
    // 20 does not.
    if (region->GetKind() == kRectRegionKind && rect.right - rect.left >= kLargeRegion &&
        rect.top - rect.bottom >= kLargeRegion) {
      AddRegionBox(block, kRegionBoxKind, rect);
    }
    return true;
  }
  return AnalyzeRegionBlock(analyzer, region, block);
}

bool ExtractRegionPieces(const CPdfiumRect& rect, CBlockAnalyzer* analyzer, const std::shared_ptr<AnalysisBlock>& block,
                         const std::shared_ptr<CAnalysisRegion>& region) {
  auto* stage = analyzer->GetRegionStage();
  const auto regionBlock = region->GetBlock();
  // One side of 30 is enough to skip the neighbour check, so a 100 by 12 rectangle extracts
  // directly.
  if (region->GetKind() == kCellRegionKind || analyzer->GetRectRegions().size() > kManyRectRegions ||
      rect.right - rect.left >= kLargeRegion || rect.top - rect.bottom >= kLargeRegion) {
    stage->SetRegion(rect);
    return stage->Run(&block->pieces, &regionBlock->pieces);
  }
  // A small region keeps its pieces only when every piece within 30 of it
  // along the text direction lies inside it.
  CPdfiumRect widened = rect;
  widened.Normalize();
  // On a quarter turn the text runs along the box's vertical axis, so the margin goes there.
  if (IsQuarterTurn(GetBlockTransform(block.get()))) {
    widened.bottom -= kLargeRegion;
    widened.top += kLargeRegion;
  } else {
    widened.left -= kLargeRegion;
    widened.right += kLargeRegion;
  }
  std::vector<std::shared_ptr<CTextPiece>> nearby;
  stage->SetRegion(widened);
  if (!stage->Run(&block->pieces, &nearby)) return false;
  stage->SetRegion(rect);
  // A zero-width or inverted rectangle can pass the widened run but fails this one; its pieces
  // then go back and the result is still true.
  const bool inside = stage->Run(&nearby, &regionBlock->pieces);
  // Leftovers also appear when the stage undid its extraction, since it returns the taken pieces
  // to the end of nearby.
  if (!inside || !nearby.empty()) {
    AppendPieces(&nearby, &block->pieces);
    AppendPieces(&regionBlock->pieces, &block->pieces);
  }
  return true;
}

bool AnalyzeRegionBlock(CBlockAnalyzer* analyzer, const std::shared_ptr<CAnalysisRegion>& region,
                        const std::shared_ptr<AnalysisBlock>& block) {
  const auto regionBlock = region->GetBlock();
  SortPiecesByOrder(&regionBlock->pieces);
  // Copied before the analysis so the pieces can return to the flow whatever happens to the
  // block's own list.
  std::vector<std::shared_ptr<CTextPiece>> saved = regionBlock->pieces;
  if (!analyzer->AnalyzeBlock(regionBlock)) return false;
  if (region->GetKind() == kRectRegionKind) {
    const bool many = analyzer->GetRectRegions().size() >= kManyRectRegions;
    if (many || IsSeparateRegion(region->GetRect(), *regionBlock, GetBlockTransform(block.get()))) {
      AddRegionBox(block, kRegionBoxKind, region->GetRect());
    } else {
      // A framed single line goes back to the flow.
      AppendPieces(&saved, &block->pieces);
      // Without this the line would exist both as a group here and as pieces in the flow.
      regionBlock->groups.clear();
      return true;
    }
  }
  if (!analyzer->GetKeepRegionBlocks()) MoveBlockResults(regionBlock.get(), block.get(), true);
  return true;
}

bool IsSeparateRegion(const CPdfiumRect& rect, const AnalysisBlock& regionBlock, const CPdfiumMatrix& transform) {
  if (regionBlock.groups.size() != 1 || !regionBlock.groups.front()) return true;
  const auto& group = *regionBlock.groups.front();
  if (group.lineGroups.size() != 1 || !group.lineGroups.front()) return true;
  const auto& lines = group.lineGroups.front()->children;
  if (lines.size() != 1) return true;
  // The line's rectangle is in the block's frame, so the region must be mapped before the two are
  // compared.
  const CPdfiumRect mapped = transform.TransformRect(rect);
  const CPdfiumRect item = lines.front() ? lines.front()->GetRect() : CPdfiumRect();
  // For a 100 by 20 region, a 95 by 14 line passes both limits of 90 and 12 and goes back to the
  // flow; an 85 by 14 line leaves the region separate.
  if (item.Width() <= 0.9f * mapped.Width()) return true;
  return item.Height() <= 0.6f * mapped.Height();
}

void AddRegionBox(const std::shared_ptr<AnalysisBlock>& block, int32_t kind, const CPdfiumRect& rect) {
  if (!block || !block->context) return;
  const CPdfiumRect mapped = GetBlockTransform(block.get()).TransformRect(rect);
  block->context->boxes.push_back(SeparatorBox{mapped.left, mapped.right, mapped.bottom, mapped.top, kind});
}

std::shared_ptr<BlockContext> CopyBlockContext(const std::shared_ptr<AnalysisBlock>& block) {
  auto copy = std::make_shared<BlockContext>(block && block->context ? *block->context : BlockContext());
  std::erase_if(copy->boxes, [](const SeparatorBox& box) { return box.kind != 0; });
  return copy;
}

// With clearPieces the source's pieces are dropped, not handed over, so a caller that still needs
// them must copy them first, as AssignRectRegions does.
void MoveBlockResults(AnalysisBlock* source, AnalysisBlock* target, bool clearPieces) {
  target->groups.insert(target->groups.end(), source->groups.begin(), source->groups.end());
  source->groups.clear();
  source->lineItems.clear();
  if (clearPieces) source->pieces.clear();
}

bool CompareRegions(const std::shared_ptr<CAnalysisRegion>& a, const std::shared_ptr<CAnalysisRegion>& b) {
  // A null on either side answers false, so SortRegions does not move a region past a null entry.
  if (!a || !b) return false;
  if (a->GetId() != b->GetId()) return a->GetId() > b->GetId();
  CPdfiumRect ra = a->GetRect();
  CPdfiumRect rb = b->GetRect();
  ra.Normalize();
  rb.Normalize();
  if (ra.Contains(rb)) return false;
  if (rb.Contains(ra)) return true;
  if (ra.top != rb.top) return ra.top < rb.top;
  if (ra.right != rb.right) return ra.right < rb.right;
  if (ra.Height() != rb.Height()) return ra.Height() < rb.Height();
  return ra.Width() < rb.Width();
}

void SortRegions(std::vector<std::shared_ptr<CAnalysisRegion>>* regions) {
  auto& list = *regions;
  for (size_t i = 1; i < list.size(); ++i) {
    auto moving = std::move(list[i]);
    size_t j = i;
    while (j > 0 && CompareRegions(moving, list[j - 1])) {
      list[j] = std::move(list[j - 1]);
      --j;
    }
    list[j] = std::move(moving);
  }
}

void SortPiecesByOrder(std::vector<std::shared_ptr<CTextPiece>>* pieces) {
  // Null pieces sort to the end and equal indexes keep their relative order.
  std::stable_sort(pieces->begin(), pieces->end(), [](const auto& a, const auto& b) {
    const int32_t ka = a ? a->GetOrderIndex() : INT32_MAX;
    const int32_t kb = b ? b->GetOrderIndex() : INT32_MAX;
    return ka < kb;
  });
}

}  // namespace textedit::analysis
