// The page build of the text-editing model and its finishing steps.

#include <memory>

#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/regions/page_frame_analyzer.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "textedit/layout/decoration_line_stage.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/layout_pass.h"
#include "textedit/layout/line_layout.h"
#include "textedit/layout/page_text_collection.h"
#include "textedit/layout/script_detection.h"
#include "textedit/layout/text_edit_page.h"

namespace textedit {

namespace {

constexpr uint32_t kBuildAnalysisFlags = 20;

// Numbers follow list position, starting at 1. An entry without an object still uses up its
// number, so a list of object, empty, object gives 1 and 3.
void NumberPageObjects(CPdfiumPageObjects* page) {
  int32_t n = 1;
  for (auto p = page->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    if (p->object) p->object->SetDrawOrder(n);
    ++n;
  }
}

}  // namespace

// The order matters: the splits change the page's text before CollectTextPieces reads it, and the
// layout pass runs on what was collected. The result is 1 for a crowded page as well.
int32_t CTextEditPage::Build(const std::function<bool(const CPdfiumPageObject*)>& filter) {
  auto grids = std::make_shared<CPageGridAnalyzer>(page_, nullptr);
  gridAnalyzer_ = grids;
  crowded_ = false;
  CPageGridAnalyzer* analyzer = grids.get();
  // The callback is stored in the analyzer itself, so it captures the raw pointer; capturing the
  // shared_ptr would make the analyzer keep itself alive. It recounts on each call, and crowded_
  // keeps the last answer for the steps below.
  grids->cancelCallback = [this, analyzer]() {
    const size_t count = analyzer->horizontalRulings.size() + analyzer->verticalRulings.size();
    crowded_ = count > kMaxBuildRulings;
    return crowded_;
  };
  grids->Analyze(kBuildAnalysisFlags);
  // A crowded page keeps no framed regions, not even those of an earlier
  // build.
  frameAnalyzer_.reset();
  if (!crowded_) {
    frameAnalyzer_ = std::make_shared<CPageFrameAnalyzer>(*grids);
    frameAnalyzer_->Run(kBuildAnalysisFlags);
  }
  if (page_) NumberPageObjects(page_);
  SplitTextAtWideGaps(this);
  if (!grids->grids.empty()) SplitTextAtGridCells(this);
  CollectTextPieces(this, filter);
  layoutPass_ = MakeLayoutPass(this);
  layoutPass_->Run();
  for (const auto& direction : directions_) FinishDirection(this, direction.get());
  // A crowded page still gets its text layout, but ends before the decoration line stage, which
  // works from the ruling analysis that was cut short.
  if (crowded_) return 1;
  std::shared_ptr<CTextEditPage> self(weakSelf_);
  CDecorationLineStage(page_, gridAnalyzer_, self).Run();
  return 1;
}

void CTextEditPage::FinishDirection(CTextEditPage* /*model*/, CBaseLineDirection* direction) {
  const CPdfiumMatrix frame = MakeDirectionTransform(direction->vectors);
  for (const auto& block : direction->blocks) {
    block->owner = direction;
    CPdfiumRect previous;
    CEditParagraph* before = nullptr;
    for (const auto& paragraph : block->paragraphs) {
      FinishParagraph(frame, paragraph.get(), block.get());
      const CPdfiumRect extent = GetElementExtent(paragraph.get());
      if (before) {
        // With the previous bottom at 700 and this top at 690, spaceBefore is 10 and the earlier
        // paragraph's offsetToNext is -10. Overlapping paragraphs give a negative space. The first
        // paragraph of a block has neither value set here.
        paragraph->spaceBefore = previous.bottom - extent.top;
        before->offsetToNext = -paragraph->spaceBefore;
      }
      before = paragraph.get();
      previous = extent;
    }
    // This needs a second loop: indents are measured against the block's bounds, which may be
    // computed from all its paragraphs, so each of them must be finished first.
    for (const auto& paragraph : block->paragraphs) ComputeParagraphIndents(paragraph.get());
  }
  direction->entries.clear();
  DestroyLastToFirst(&direction->stagedLines);
  DestroyLastToFirst(&direction->stagedParagraphs);
}

void CTextEditPage::FinishParagraph(const CPdfiumMatrix& frame, CEditParagraph* paragraph, CBaseBlock* block) {
  paragraph->block = block;
  CEditLine* before = nullptr;
  CPdfiumRect previous;
  for (const auto& line : paragraph->lines) {
    line->paragraph = paragraph;
    line->bounds = ComputeLineBounds(line.get());
    const CPdfiumRect bounds = GetElementBounds(line.get());
    if (before) {
      line->spaceBefore = previous.bottom - bounds.top;
      before->offsetToNext = -line->spaceBefore;
    }
    DetectScriptSegments(line.get(), frame, 0, -1);
    before = line.get();
    previous = bounds;
  }
  if (!paragraph->lines.empty()) {
    CEditLine* last = paragraph->lines.back().get();
    // At most one trailing item that is not a word is dropped, and only from the last line. The
    // line's bounds were computed before this, with the item still in place.
    if (!last->items.empty() && !last->items.back()->IsWord()) last->items.pop_back();
  }
}

// Indents are distances from the block's edges. Kind 3 and paragraphs without lines keep the
// values they have.
void CTextEditPage::ComputeParagraphIndents(CEditParagraph* paragraph) {
  if (paragraph->lines.empty()) return;
  const uint32_t kind = paragraph->GetLayoutKind();
  if (kind == 3) return;
  CBaseBlock* block = paragraph->block;
  CPdfiumRect b;
  if (block) {
    // The block's bounds are computed by the first paragraph that finds them invalid, and reused
    // by the others.
    if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
    b = block->bounds;
  }
  const CPdfiumRect p = GetElementExtent(paragraph);
  const size_t n = paragraph->lines.size();
  const bool one = n == 1;
  if (!one || kind != 2) paragraph->firstLineIndent = GetElementBounds(paragraph->lines[0].get()).left - b.left;
  if (!one) {
    CPdfiumRect rest = GetElementBounds(paragraph->lines[1].get());
    for (size_t i = 2; i < n; ++i) rest.Union(GetElementBounds(paragraph->lines[i].get()));
    paragraph->leftIndent = rest.left - b.left;
  }
  if (!one || kind == 2) paragraph->rightIndent = b.right - p.right;
}

}  // namespace textedit
