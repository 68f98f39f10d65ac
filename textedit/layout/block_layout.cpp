// Whole-block geometry: removing emptied paragraphs, stacking the
// paragraphs from the block's top edge, the block's rectangle, fitting
// the paragraphs to a new rectangle and transforming the block.

#include <cmath>

#include "textedit/layout/block_commands.h"
#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/element_commands.h"
#include "textedit/layout/text_edit_page.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

namespace {

const CDirectionVectors kHorizontal{{1, 0}, {1, 0}, {0, 1}};

// A block not yet filed under a direction is treated as horizontal.
const CDirectionVectors& VectorsOf(const CBaseBlock* block) { return block->owner ? block->owner->vectors : kHorizontal; }

CPdfiumRect Unite(const CPdfiumRect& a, const CPdfiumRect& b) {
  return CPdfiumRect::FromLRBT(std::fmin(a.left, b.left), std::fmax(a.right, b.right), std::fmin(a.bottom, b.bottom),
                               std::fmax(a.top, b.top));
}

void MoveParagraphDown(CEditParagraph* paragraph, const CPdfiumPoint& down, float distance, CUndoGroup* group) {
  paragraph->Transform(CPdfiumMatrix(1, 0, 0, 1, down.x * distance, down.y * distance), group);
}

}  // namespace

// Goes through a command, so the old rectangle returns on undo.
void SetBlockRect(CBaseBlock* block, const CPdfiumRect& rect, CUndoGroup* group) {
  RecordCommand(group, std::make_unique<CSetBlockRectCommand>(ModelReferenceOf(block), block, rect));
}

void CBaseBlock::RemoveEmptyParagraphs(CUndoGroup* group) {
  // Backwards, so that a removal does not shift the paragraphs still to be looked at.
  for (size_t i = paragraphs.size(); i-- > 0;) {
    if (i < paragraphs.size() && paragraphs[i]->lines.empty()) {
      RecordCommand(group, std::make_unique<CRemoveParagraphCommand>(this, static_cast<uint32_t>(i)));
    }
  }
}

// Takes `bounds.top` as the fixed edge, so the bounds must hold the wanted top before the call.
// The rectangle is not updated here.
void CBaseBlock::StackParagraphs(const CPdfiumMatrix& frame, CUndoGroup* group) {
  if (paragraphs.empty()) return;
  const CPdfiumPoint down = GetDownVector(VectorsOf(this), frame);
  CEditParagraph* first = paragraphs[0].get();
  CPdfiumRect above = GetElementExtent(first);
  if (std::fabs(above.top - bounds.top) >= kLayoutMoveTolerance) {
    MoveParagraphDown(first, down, above.top - bounds.top, group);
    above = GetElementExtent(first);
  }
  for (size_t i = 1; i < paragraphs.size(); ++i) {
    CEditParagraph* next = paragraphs[i].get();
    const CPdfiumRect box = GetElementExtent(next);
    // The signed offset from the bottom above to the next top; a negative value is a gap.
    const float s = paragraphs[i - 1]->offsetToNext;
    // Moving by the spacing's error alone: a paragraph already at its
    // spaced place (overlapping where the spacing asks for it) stays.
    if (std::fabs(above.bottom - box.top + s) >= kLayoutMoveTolerance) {
      // With 700 as the bottom above, an offset of -12 and a top at 690, the paragraph moves down
      // 690 - 700 + 12 = 2, to 688.
      MoveParagraphDown(next, down, box.top - above.bottom - s, group);
    }
    // The union keeps the lowest bottom so far, so a short paragraph that overlaps a taller one
    // does not pull the next one up.
    above = Unite(above, GetElementExtent(next));
  }
}

void CBaseBlock::RestackParagraphs(CUndoGroup* group) { StackParagraphs(MakeDirectionTransform(VectorsOf(this)), group); }

void CBaseBlock::UpdateRect(CUndoGroup* group) {
  CPdfiumRect rect;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const CPdfiumRect box = GetElementExtent(paragraphs[i].get());
    // The first box starts the union, which keeps the default rectangle out of it; without
    // paragraphs that default is what gets recorded.
    rect = i == 0 ? box : Unite(rect, box);
  }
  SetBlockRect(this, rect, group);
}

// Each paragraph is fitted to its content box within the new rectangle; stacking them again is
// left to the caller.
void CBaseBlock::SetRectAndFit(const CPdfiumRect& rect, CUndoGroup* group) {
  SetBlockRect(this, rect, group);
  for (const auto& paragraph : paragraphs) {
    paragraph->FitBoundsToFontSize(paragraph->GetContentBox(rect), group);
  }
}

void CBaseBlock::MaterializeSpaceItems(CUndoGroup* group) {
  for (size_t i = paragraphs.size(); i-- > 0;) paragraphs[i]->MaterializeSpaceItems(group);
}

void CBaseBlock::TransformContent(const CPdfiumMatrix& matrix, CUndoGroup* group) {
  const CDirectionVectors before = VectorsOf(this);
  const CPdfiumMatrix t0 = MakeDirectionTransform(before);
  CDirectionVectors after = before;
  TransformDirectionVectors(&after, matrix);
  const CPdfiumMatrix t1 = MakeDirectionTransform(after);
  // The same transformation expressed between the old and the new direction frame. The block's
  // rectangle lives in that frame and takes `change`, whereas the decoration paths hold page
  // coordinates and take `matrix`; the runs are given both.
  const CPdfiumMatrix change = RebaseTransform(t0, matrix, t1);
  for (size_t i = paragraphs.size(); i-- > 0;) TransformParagraphRuns(paragraphs[i].get(), matrix, change, group);
  if (!IsRectValid(bounds)) bounds = ComputeElementsExtent(this);
  SetBlockRect(this, change.TransformRect(bounds), group);
  TransformLinePatterns(matrix, group);

  // File the block under the direction record of its new vectors.
  if (CTextEditPage* model = GetOwnerModel(this)) model->MoveBlockToDirection(this, after, group);
}

}  // namespace textedit
