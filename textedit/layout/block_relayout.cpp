// Laying a block out again after an edit of its text.

#include <algorithm>
#include <vector>

#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/page_position.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

namespace {

const CDirectionVectors kHorizontal{{1, 0}, {1, 0}, {0, 1}};

// The block's rectangle, computed and stored as its cache when not valid.
CPdfiumRect BlockRect(CBaseBlock* block) {
  if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
  return block->bounds;
}

CEditParagraph::BoxProvider LineBoxes(CBaseBlock* block, CEditParagraph* paragraph) {
  return [block, paragraph](CEditLine*, int32_t index) { return paragraph->GetLineBox(BlockRect(block), index); };
}

}  // namespace

void CBaseBlock::RelayoutFrom(const CPagePosition& p, CUndoGroup* group, std::vector<CEditParagraph*>* only) {
  const CPdfiumMatrix frame = MakeDirectionTransform(owner ? owner->vectors : kHorizontal);
  CEditParagraph* edited = p.paragraph;
  if (edited) {
    CTextPosition from = p;
    if (from.lineIndex == 0) {
      from.MoveToLineStart();
    } else {
      from.MoveToPreviousLineItem(edited);
    }
    edited->RefillInBox(from, frame, BlockRect(this), group);
    edited->ArrangeLinesFrom(from, edited->GetLayoutKind(), LineBoxes(this, edited), frame, group);
  }
  const size_t start = static_cast<size_t>(std::max(p.paragraphIndex, 0));
  if (start + 1 < paragraphs.size()) {
    if (only) std::sort(only->begin(), only->end());
    for (size_t i = start + 1; i < paragraphs.size(); ++i) {
      CEditParagraph* paragraph = paragraphs[i].get();
      if (only && !std::binary_search(only->begin(), only->end(), paragraph)) continue;
      paragraph->RefillAllInBox(frame, BlockRect(this), group);
      CTextPosition first;
      paragraph->ArrangeLinesFrom(first, paragraph->GetLayoutKind(), LineBoxes(this, paragraph), frame, group);
    }
  }
  RemoveEmptyParagraphs(group);
  StackParagraphs(frame, group);
  SetBlockRect(this, ComputeElementsExtent(this), group);
  DropLinePatterns(group);
  BuildLinePatterns(frame, group);
}

void CBaseBlock::RelayoutBlock(CUndoGroup* group) {
  CPagePosition first;
  first.SetBlock(this, 0);
  first.lineIndex = 0;
  first.itemIndex = 0;
  first.charIndex = -1;
  first.Resolve(this);
  first.item = nullptr;
  RelayoutFrom(first, group);
}

}  // namespace textedit
