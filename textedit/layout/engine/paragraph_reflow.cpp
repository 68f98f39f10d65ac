/*
 * Turns a caret into a line break in stages. A caret at the end of an inner line first moves to
 * the start of the next line; one that stands at the end of the last line gets an added line,
 * otherwise SplitLine divides the line and later lines are pushed down. Positions are worked out
 * in the frame and taken back to the page through its inverse. Later steps read values that
 * earlier recorded commands have set, so the order of the steps matters.
 */
#include "textedit/layout/engine/paragraph_reflow.h"

#include <cmath>
#include <memory>
#include <optional>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_arrangement.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/paragraph_field_commands.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/undo_group.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {

namespace {

// Caret characters in an item: a gap counts the spaces it stands for, and no item counts 0, which
// makes charIndex -1 its end.
int32_t ItemCount(const CTextPosition& c) {
  if (!c.item) return 0;
  return c.item->IsWord() ? c.item->GetCharCount() : GetNonTextItemCharCount(c.line, c.item, c.itemIndex);
}

// Puts `object` on the page at `position` as the only segment of a new run
// at the front of `line`, with the reference's decorations.
void InsertAnchor(std::unique_ptr<CPdfiumPageObject> object, const CPdfiumPoint& position, CEditLine* line,
                  const std::optional<CTextRunSegment>& reference, CPdfiumPageObjects* page, CUndoGroup* group) {
  CPdfiumTextObject* text = object->AsText();
  text->SetPosition(position.x, position.y);
  text->RecalcPositions();
  // The index equals the present count, so the object goes to the end of the page's list; it has
  // to be read before the insertion changes the count.
  const int32_t index = static_cast<int32_t>(page->GetCount());
  RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(page, std::move(object), index));
  auto run = std::make_unique<CTextRun>();
  CTextRunSegment segment;
  segment.entry.object = text;
  segment.entry.order = static_cast<uint32_t>(index);
  if (reference) {
    segment.underline = reference->underline;
    segment.strikeThrough = reference->strikeThrough;
  }
  run->AppendSegment(segment);
  RecordCommand(group, std::make_unique<CInsertItemCommand>(ModelReferenceOf(line), line, std::move(run), 0u));
}

float EffectiveSize(CPdfiumPageObject* object) {
  return object && object->IsText() ? CTextObjectRef(object).GetEffectiveFontSize() : 10.0f;
}

// The -90 degree turn of the reading direction in the frame, tiny parts
// cleared.
CPdfiumPoint DownVector(const CEditParagraph* paragraph, const CPdfiumMatrix& frame) {
  constexpr float k = -4.371139e-8f;
  const CBaseLineDirection* direction = paragraph->GetLineDirection();
  // With an identity frame and an advance of (1, 0) the turn gives (k, -1), and clearing the tiny
  // x leaves (0, -1); a zero length falls back to that same vector.
  CPdfiumPoint v = direction ? direction->vectors.advance : CPdfiumPoint{1.0f, 0.0f};
  v = frame.GetInverse().TransformVector(v);
  CPdfiumPoint turned{v.x * k + v.y, v.y * k - v.x};
  if (std::fabs(turned.x) <= kAxisTolerance) turned.x = 0.0f;
  if (std::fabs(turned.y) <= kAxisTolerance) turned.y = 0.0f;
  turned = frame.TransformVector(turned);
  const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y);
  return length > 0.0f ? CPdfiumPoint{turned.x / length, turned.y / length} : CPdfiumPoint{0.0f, -1.0f};
}

}  // namespace

CPdfiumPoint GetCaretPoint(const CTextPosition& caret, CEditParagraph* paragraph) {
  if (caret.item && caret.item->IsWord()) {
    CPdfiumMatrix m;
    // charIndex names the character before the caret, so the caret stands at the origin of the
    // next one: -1 asks for character 0.
    return caret.item->GetCharOrigin(caret.charIndex + 1, &m);
  }
  if (caret.item && caret.line) {
    const int32_t count = GetNonTextItemCharCount(caret.line, caret.item, caret.itemIndex);
    return GetSpaceCharPoint(caret.line, caret.item, count, caret.charIndex + 1);
  }
  if (caret.line) {
    // Element bounds lie in the line's frame, so their corner is transformed back to the page.
    const CPdfiumRect bounds = GetElementBounds(caret.line);
    return GetLineFrame(caret.line).GetInverse().Transform({bounds.left, bounds.bottom});
  }
  (void)paragraph;
  return {};
}

void ReflowParagraph(CEditParagraph* paragraph, CTextPosition c, const CPdfiumMatrix& frame, CUndoGroup* group) {
  if (!paragraph || !c.line || c.line->paragraph != paragraph || !c.IsValid(paragraph)) return;
  CTextEditPage* model = GetParagraphModel(paragraph);
  CPdfiumPageObjects* page = model ? model->GetPage() : nullptr;
  if (!page) return;
  const CPdfiumMatrix inverse = frame.GetInverse();
  // Taken before a line is added; the later test for the last line relies on this old count.
  const int32_t lineCount = static_cast<int32_t>(paragraph->lines.size());
  CEditLine* line = c.line;
  int32_t n = static_cast<int32_t>(line->items.size());
  int32_t k = ItemCount(c);

  // The end of a line that is not the last: go on at the next line's start.
  if (c.itemIndex == n - 1 && c.charIndex == k - 1 && c.lineIndex < lineCount - 1) {
    // The caret now precedes the whole next line, so the split below moves all of it and leaves an
    // empty line, which then gets an anchor.
    c.lineIndex += 1;
    c.itemIndex = 0;
    c.charIndex = -1;
    c.Resolve(paragraph);
    line = c.line;
    n = line ? static_cast<int32_t>(line->items.size()) : 0;
    k = ItemCount(c);
  }
  if (!line) return;

  if (c.itemIndex == n - 1 && c.charIndex == k - 1) {
    // A new empty line below.
    RecordCommand(group, std::make_unique<CSetLineOffsetToNextCommand>(line, -line->spaceBefore));
    auto made = std::make_unique<CEditLine>(paragraph);
    made->spaceBefore = line->spaceBefore;
    made->offsetToNext = line->offsetToNext;
    CEditLine* added = made.get();
    RecordCommand(group, std::make_unique<CInsertLineCommand>(paragraph, std::move(made),
                                                              static_cast<uint32_t>(c.lineIndex + 1)));
    CPdfiumPageObject* reference = nullptr;
    std::optional<CTextRunSegment> segment;
    std::unique_ptr<CPdfiumPageObject> object = MakeEmptyTextObjectAtCaret(c, paragraph, &reference, &segment);
    const CPdfiumPoint p = frame.Transform(GetCaretPoint(c, paragraph));
    // The comparison has to precede InsertAnchor, which takes the object away; a reference that is
    // the new object itself gives no size, so 10 is used.
    const float size = reference == object.get() ? 10.0f : EffectiveSize(reference);
    // In the frame, a caret at y 700 with size 12 and offset -14 puts the object at 700 - 12 - 14
    // = 674.
    const CPdfiumPoint position =
        inverse.Transform({paragraph->GetCachedBounds().left, p.y - size + line->offsetToNext});
    InsertAnchor(std::move(object), position, added, segment, page, group);
    RecordCommand(group, std::make_unique<CRefreshLineBoundsCommand>(added, MeasureLineBounds(added, frame)));
    return;
  }

  // Split after the caret.
  const bool atItemEnd = c.charIndex == k - 1;
  // In an item of 5 characters, charIndex 4 splits before the following item, while charIndex 1
  // splits the same item before character 2.
  const int32_t splitItem = atItemEnd ? c.itemIndex + 1 : c.itemIndex;
  const int32_t splitChar = atItemEnd ? 0 : c.charIndex + 1;
  CEditLine* second = SplitLine(line, splitItem, splitChar, c.lineIndex, group);
  if (!second) return;
  // A former last line has its offset set first, because the next command negates it: spaceBefore
  // 14 gives offset -14 and the second line's spaceBefore 14.
  if (c.lineIndex == lineCount - 1) {
    RecordCommand(group, std::make_unique<CSetLineOffsetToNextCommand>(line, -line->spaceBefore));
  }
  RecordCommand(group, std::make_unique<CSetLineSpaceBeforeCommand>(second, -line->offsetToNext));
  if (line->items.empty()) {
    CPdfiumPageObject* reference = nullptr;
    std::optional<CTextRunSegment> segment;
    std::unique_ptr<CPdfiumPageObject> object = MakeEmptyTextObjectAtCaret(c, paragraph, &reference, &segment);
    CPdfiumPoint position;
    if (second->items.empty() || !second->items.front()->IsWord()) {
      const CPdfiumRect bounds = GetElementBounds(line);
      position = inverse.Transform({bounds.left, bounds.bottom});
    } else {
      CPdfiumMatrix m;
      // The moved text has not been shifted yet, so its first character still marks where the
      // emptied line began.
      position = second->items.front()->GetCharOrigin(0, &m);
      if (c.lineIndex == 0 && second->items.front()->Segments().front().entry.object) {
        object->CopyStates(*second->items.front()->Segments().front().entry.object);
        object->clipPath.SetNull();
      }
    }
    InsertAnchor(std::move(object), position, line, segment, page, group);
    RecordCommand(group, std::make_unique<CRefreshLineBoundsCommand>(line, MeasureLineBounds(line, frame)));
  }

  // Place the new line at the paragraph's left, one line step lower.
  c.lineIndex += 1;
  c.itemIndex = 0;
  c.charIndex = -1;
  c.Resolve(paragraph);
  const float height = GetLineMaxFontSize(second);
  const int32_t newCount = static_cast<int32_t>(paragraph->lines.size());
  const float left = paragraph->GetCachedBounds().left;
  CPdfiumPoint shift;
  if (second->items.empty() || !c.item) {
    const CPdfiumPoint v{left - GetElementBounds(second).left, second->offsetToNext - height};
    shift = inverse.TransformVector(v);
  } else {
    CPdfiumMatrix m;
    const CPdfiumPoint p = c.item->GetCharOrigin(0, &m);
    const CPdfiumPoint q = frame.Transform(p);
    const CPdfiumPoint target = inverse.Transform({left, q.y - (second->offsetToNext + height)});
    shift = target - p;
  }
  TransformLine(second, CPdfiumMatrix(1, 0, 0, 1, shift.x, shift.y), group);
  if (c.lineIndex != newCount - 1) {
    RecordCommand(group, std::make_unique<CSetLineSpaceBeforeCommand>(second, -second->offsetToNext));
  }
  if (c.lineIndex + 1 < newCount) {
    const CPdfiumPoint down = DownVector(paragraph, frame);
    // With height 12 and offset -14 the step is 26, so in an upright frame each later line moves
    // by (0, -26).
    const float step = height - second->offsetToNext;
    const CPdfiumMatrix move(1, 0, 0, 1, down.x * step, down.y * step);
    for (int32_t i = c.lineIndex + 1; i < newCount; ++i) {
      TransformLine(paragraph->lines[static_cast<size_t>(i)].get(), move, group);
    }
  }
}

}  // namespace textedit
