/*
 * Builds the blocks, paragraphs and lines of the page's direction records from a block analysis of
 * their text entries. Run makes one analysis block per direction, in the same order, gives the
 * analyser the table and rectangle regions of the page and gives each block its own separator
 * boxes, then turns the resulting groups into records. The run builder is the analyser's source
 * and afterwards hands the runs over to the new lines. The direction records stay untouched until
 * the analysis has succeeded with a matching block count. A fresh analyser and builder are put in
 * place at the end.
 */
#include "textedit/layout/engine/layout_pass.h"

#include <algorithm>
#include <cmath>

#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/regions/page_frame_analyzer.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/block_analyzer.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/line_item.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/page_run_builder.h"
#include "textedit/layout/engine/page_run_element.h"
#include "textedit/layout/engine/page_text_piece.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/regions/grid_table_regions.h"
#include "textedit/layout/regions/rect_region.h"

namespace textedit {

namespace {

// Rulings of this half width or more are not taken as separators; thinner ones are widened to at
// least the minimum below, so that a hairline still has an area.
constexpr float kMaxSeparatorHalfWidth = 2.5f;
constexpr float kMinSeparatorHalfWidth = 0.01f;

analysis::SeparatorBox ToBox(const CPdfiumRect& r, int32_t kind) {
  return analysis::SeparatorBox{r.left, r.right, r.bottom, r.top, kind};
}

// The free rulings of one list, each as a band in page space.
void AppendRulings(const CRulingList& rulings, const std::vector<int32_t>& owners, bool horizontal,
                   const CPdfiumMatrix& m, std::vector<analysis::SeparatorBox>* out) {
  for (size_t i = 0; i < rulings.size(); ++i) {
    // A ruling without an entry in the owner list counts as free, like one with a negative owner.
    const int32_t owner = i < owners.size() ? owners[i] : -1;
    const CRulingLine& r = rulings[i];
    // The negated comparison also drops a half width that is not a number.
    if (owner >= 0 || !(r.halfWidth < kMaxSeparatorHalfWidth)) continue;
    const float w = std::max(kMinSeparatorHalfWidth, r.halfWidth);
    // A horizontal ruling at position 100 from 20 to 50 with half width 0 becomes the band x 20 to
    // 50, y 99.99 to 100.01.
    const CPdfiumRect band = horizontal ? CPdfiumRect::FromLRBT(r.start, r.end, r.position - w, r.position + w)
                                        : CPdfiumRect::FromLRBT(r.position - w, r.position + w, r.start - w, r.end);
    out->push_back(ToBox(m.TransformRect(band), kRulingSeparator));
  }
}

// The lines of a line group: its line items, and those of the line groups
// of wrapper items in it, in order.
void CollectLineItems(const analysis::CLineGroup& group, std::vector<analysis::CLineItem*>* out, int depth) {
  for (const auto& child : group.children) {
    if (!child) continue;
    if (analysis::CLineItem* line = analysis::AsLineItem(child)) {
      out->push_back(line);
    } else if (depth < 8) {
      // The depth limit bounds the recursion: groups at depths 0 to 8 are read, and wrappers found
      // at depth 8 are passed over with their lines.
      if (const auto inner = child->GetLineGroup()) CollectLineItems(*inner, out, depth + 1);
    }
  }
}

}  // namespace

bool IsQuarterTurn(const CPdfiumMatrix& m) {
  // Both comparisons are strict, so a matrix whose four linear terms are all 0 is no quarter turn.
  return std::fabs(m.b) > std::fabs(1000.0f * m.a) && std::fabs(m.c) > std::fabs(1000.0f * m.d);
}

CLayoutPass::CLayoutPass(CTextEditPage* page, uint8_t mode) : page_(page) {
  // SetUp comes first because it creates the analyser that takes the mode. SetUp itself does not
  // carry the mode over to a later analyser.
  SetUp();
  analyzer_->SetMode(mode);
}

CLayoutPass::~CLayoutPass() = default;

std::unique_ptr<CLayoutPass> MakeLayoutPass(CTextEditPage* page) {
  if (page->GetBuildMode() == 2) return std::make_unique<CLayoutPassAlternate>(page);
  return std::make_unique<CLayoutPassStandard>(page);
}

void CLayoutPass::SetUp() {
  // Read before the old analyser is replaced; on the first call there is none and the flag starts
  // false.
  const bool keep = analyzer_ ? analyzer_->GetKeepRegionBlocks() : false;
  analyzer_ = std::make_shared<analysis::CBlockAnalyzer>();
  builder_ = std::make_shared<CPageRunBuilder>();
  analyzer_->SetSource(builder_);
  analyzer_->SetKeepRegionBlocks(keep);
}

void CLayoutPass::Run() {
  auto& directions = page_->GetDirections();
  std::vector<std::shared_ptr<analysis::AnalysisBlock>> blocks;
  blocks.reserve(directions.size());
  for (const auto& direction : directions) {
    auto context = std::make_shared<analysis::BlockContext>();
    for (size_t k = 0; k < context->metrics.size(); ++k) context->metrics[k] = page_->GetSetting(k);
    context->text = page_->GetLineSeparator().ToStdWString();
    context->groupLimit = 10000;
    analysis::BlockDirection dir;
    dir.xAxis = direction->vectors.xAxis;
    dir.advance = direction->vectors.advance;
    dir.yAxis = direction->vectors.yAxis;
    dir.transform = MakeDirectionTransform(direction->vectors);
    auto block = std::make_shared<analysis::AnalysisBlock>();
    analysis::InitAnalysisBlock(block.get(), dir, context);
    block->pieces.reserve(direction->entries.size());
    // Pieces keep the order of the entries and are created with the direction's transform, the
    // same one the analysis block is given.
    for (const CTextObjectEntry& entry : direction->entries) {
      block->pieces.push_back(CPageTextPiece::Create(entry, dir.transform));
    }
    // Added in the order of the directions, since the results are matched to them by index below.
    blocks.push_back(std::move(block));
  }

  if (const auto& grids = page_->GetGridAnalyzer()) {
    for (const auto& grid : grids->grids) {
      if (!grid) continue;
      // A grid of two or more cells separates text as a table, a single cell only as a rectangle;
      // a grid without cells adds nothing.
      if (grid->cells.size() >= 2) {
        analyzer_->GetTableRegions().push_back(std::make_shared<CGridTableRegions>(grid.get()));
      } else if (grid->cells.size() == 1) {
        CFrameRegion record;
        record.SetRect(grid->cells[0].GetRect());
        record.SetLevel(static_cast<int64_t>(grid->groupId));
        record.SetTag(-1);
        analyzer_->GetRectRegions().push_back(std::make_shared<CRectRegion>(record));
      }
    }
  }
  const auto& frames = page_->GetFrameAnalyzer();
  if (frames) {
    for (const auto& region : frames->regions) {
      if (region) analyzer_->GetRectRegions().push_back(std::make_shared<CRectRegion>(*region));
    }
  }

  std::vector<CImageSeparator> images;
  // Images are collected once under the identity matrix and moved into each block's frame below.
  if (CPdfiumPageObjects* platformPage = page_->GetPage()) {
    CollectImageRects(platformPage, CPdfiumMatrix(), &images, platformPage->GetBBox());
  }

  if (frames) {
    for (const auto& block : blocks) {
      const CPdfiumMatrix m = analysis::GetBlockTransform(block.get());
      analysis::BlockContext& context = *block->context;
      // In a block turned by a quarter, a ruling horizontal on the page runs vertically in the
      // block's frame, so the two ruling lists trade their destinations. Images go to the same
      // list either way.
      const bool turned = IsQuarterTurn(m);
      AppendRulings(frames->horizontalRulings, frames->horizontalOwner, true, m,
                    turned ? &context.pieceBoxes : &context.boxes);
      AppendRulings(frames->verticalRulings, frames->verticalOwner, false, m,
                    turned ? &context.boxes : &context.pieceBoxes);
      for (const CImageSeparator& image : images) context.boxes.push_back(ToBox(m.TransformRect(image.rect), image.kind));
    }
  }

  const bool analysed = analyzer_->AnalyzeBlocks(blocks);
  if (!analysed) return;
  analyzer_->GetTableRegions().clear();
  // The results are paired with the directions by index, so a differing count must stop here,
  // before any record is emptied.
  if (blocks.size() != directions.size()) return;

  for (size_t d = 0; d < directions.size(); ++d) {
    CBaseLineDirection* direction = directions[d].get();
    // The direction owns these lists, so emptying them frees what they
    // held (nothing, in a build).
    DestroyLastToFirst(&direction->blocks);
    direction->entries.clear();
    DestroyLastToFirst(&direction->stagedLines);
    for (const auto& group : blocks[d]->groups) {
      if (!group) continue;
      // Each record is given a raw pointer to its owner. These stay valid when the records are
      // moved into their lists, because only the unique_ptr moves and not the object it holds.
      auto block = std::make_unique<CBaseBlock>(direction);
      for (const auto& lineGroup : group->lineGroups) {
        if (!lineGroup) continue;
        auto paragraph = std::make_unique<CEditParagraph>(block.get());
        std::vector<analysis::CLineItem*> items;
        CollectLineItems(*lineGroup, &items, 0);
        for (analysis::CLineItem* item : items) {
          auto line = std::make_unique<CEditLine>(paragraph.get());
          for (const auto& run : item->runs) {
            // The line takes ownership of the run from the builder; a run for which Adopt returns
            // null is left out, so a line can end up with fewer items than the analysis gave it.
            std::unique_ptr<CTextRun> element = builder_->Adopt(GetElement(run));
            if (element) line->items.push_back(std::move(element));
          }
          line->spaceBefore = item->lineMetrics[0];
          line->offsetToNext = item->lineMetrics[1];
          paragraph->lines.push_back(std::move(line));
        }
        block->paragraphs.push_back(std::move(paragraph));
      }
      // Bounds that are already valid are kept; otherwise they become the union of the paragraphs'
      // extents.
      if (!IsRectValid(block->bounds)) {
        CPdfiumRect bounds;
        for (size_t i = 0; i < block->paragraphs.size(); ++i) {
          const CPdfiumRect r = GetElementExtent(block->paragraphs[i].get());
          // The first extent replaces the default rectangle instead of being united with it, which
          // could stretch the bounds to the default's own coordinates.
          if (i == 0) {
            bounds = r;
          } else {
            bounds.Union(r);
          }
        }
        block->bounds = bounds;
      }
      direction->blocks.push_back(std::move(block));
    }
  }
  // Sorting needs the finished blocks, as their keys are computed from the content they hold.
  SortBlocksByContentOrder();
  SetUp();
}

void CLayoutPass::SortBlocksByContentOrder() {
  for (const auto& direction : page_->GetDirections()) {
    auto& list = direction->blocks;
    std::vector<std::pair<int32_t, size_t>> keys;
    keys.reserve(list.size());
    // The key is computed once per block and kept with the block's index. Keys 7, 3, 7 sort to the
    // indices 1, 0, 2.
    for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(AverageElementValue(list[i].get()), i);
    // Stable on the precomputed keys, so equal keys keep the analysis order
    // and builds repeat.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::unique_ptr<CBaseBlock>> sorted;
    sorted.reserve(list.size());
    // Every index occurs once in the keys, so each block is moved exactly once; the emptied list
    // is then replaced as a whole.
    for (const auto& k : keys) sorted.push_back(std::move(list[k.second]));
    list = std::move(sorted);
  }
}

}  // namespace textedit
