/*
 * Measures the layout tree of blocks, paragraphs and lines, and takes it down. Extents are
 * gathered upwards: a block unites the extents of its paragraphs, and a paragraph unites the boxes
 * of its lines and keeps the result in its bounds. That cached rectangle is reused while it is
 * valid, so a change to the lines has to be followed by renewing it. The model and the direction
 * are reached through back pointers from paragraph to block to owner, which may be null.
 */
#include "textedit/layout/edit_records.h"

#include "textedit/layout/line_layout.h"
#include "textedit/layout/text_edit_page.h"

namespace textedit {

void CEditParagraph::InitDetached() {
  block = nullptr;
  DestroyLastToFirst(&lines);
  bounds = CPdfiumRect();
  layoutKind = 0;
  spaceBefore = offsetToNext = firstLineIndent = leftIndent = rightIndent = 0.0f;
}

CBaseLineDirection* CEditParagraph::GetLineDirection() const { return block ? block->owner : nullptr; }

bool CEditParagraph::IsVertical() const {
  const CBaseLineDirection* direction = GetLineDirection();
  if (!direction) return false;
  // Text counts as vertical when its advance direction differs from the x axis of its direction
  // record.
  return !AreDirectionsSame(direction->vectors.xAxis, direction->vectors.advance);
}

CPdfiumRect CEditParagraph::GetCachedBounds() {
  if (IsRectValid(bounds)) return bounds;
  bounds = ComputeBounds();
  return bounds;
}

CPdfiumRect CEditParagraph::ComputeBounds() const {
  CPdfiumRect result;
  bool first = true;
  for (const auto& line : lines) {
    const CPdfiumRect box = GetElementBounds(line.get());
    if (first) {
      // The first box is copied, so the default rectangle takes no part in the union.
      result = box;
      first = false;
    } else {
      result.Union(box);
    }
  }
  return result;
}

CBaseBlock::~CBaseBlock() {
  DestroyLastToFirst(&looseLines);
  DestroyLastToFirst(&paragraphs);
}

CBaseLineDirection::~CBaseLineDirection() {
  DestroyLastToFirst(&stagedLines);
  DestroyLastToFirst(&stagedParagraphs);
  DestroyLastToFirst(&blocks);
}

CTextEditPage* GetOwnerModel(const CBaseBlock* block) {
  return block && block->owner ? block->owner->page : nullptr;
}

CTextEditPage* GetParagraphModel(const CEditParagraph* paragraph) {
  return paragraph ? GetOwnerModel(paragraph->block) : nullptr;
}

CPdfiumRect ComputeElementsExtent(CBaseBlock* block) {
  CPdfiumRect result;
  bool first = true;
  for (const auto& paragraph : block->paragraphs) {
    const CPdfiumRect box = GetElementExtent(paragraph.get());
    if (first) {
      result = box;
      first = false;
    } else {
      result.Union(box);
    }
  }
  return result;
}

CPdfiumRect GetElementExtent(CEditParagraph* paragraph) {
  if (paragraph->lines.empty()) return CPdfiumRect();
  // The first line decides for the whole paragraph: if its bounds are stale every line is measured
  // again, otherwise a valid cached rectangle is returned as it is.
  const bool stale = IsLineBoundsStale(paragraph->lines[0].get());
  CPdfiumRect result;
  if (stale) {
    const CBaseLineDirection* direction = paragraph->GetLineDirection();
    const CPdfiumMatrix frame = direction ? MakeDirectionTransform(direction->vectors) : CPdfiumMatrix();
    bool first = true;
    for (const auto& line : paragraph->lines) {
      const CPdfiumRect box = MeasureLineBounds(line.get(), frame);
      // A line whose bounds are not stale keeps them, though its fresh box still counts in the
      // extent.
      if (IsLineBoundsStale(line.get())) line->bounds = box;
      if (first) {
        result = box;
        first = false;
      } else {
        result.Union(box);
      }
    }
  } else {
    if (IsRectValid(paragraph->bounds)) return paragraph->bounds;
    result = paragraph->ComputeBounds();
  }
  paragraph->bounds = result;
  return result;
}

int32_t AverageElementValue(const CBaseBlock* block) {
  uint32_t sum = 0;
  for (const auto& paragraph : block->paragraphs) {
    uint32_t lineSum = 0;
    for (const auto& line : paragraph->lines) lineSum += static_cast<uint32_t>(GetLineOrderValue(line.get()));
    // Averaging per paragraph first gives a paragraph of one line the same weight as one of many.
    sum += static_cast<uint32_t>(TruncatingMean(lineSum, paragraph->lines.size()));
  }
  return TruncatingMean(sum, block->paragraphs.size());
}

}  // namespace textedit
