// The block's range operations: the walk over the paragraphs of a caret
// range, the setters that hand each paragraph its character range, and
// the range queries.

#include <string>

#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/page_position.h"
#include "textedit/layout/paragraph_range.h"
#include "textedit/layout/run_attribute_setters.h"
#include "textedit/layout/text_edit_page.h"

namespace textedit {

namespace {

// Takes the block from the first caret that has a paragraph, trying s before e. Null means that
// neither has one, and the walk then does nothing.
const CBaseBlock* BlockOf(const CPagePosition& s, const CPagePosition& e) {
  if (s.paragraph) return s.paragraph->block;
  if (e.paragraph) return e.paragraph->block;
  return nullptr;
}

// A block with no owner gets horizontal vectors, so a range query still has a frame to pass on.
CPdfiumMatrix BlockFrame(const CBaseBlock* block) {
  return MakeDirectionTransform(block->owner ? block->owner->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}});
}

// The caret before the first character of the paragraph's first line,
// and after the last character of its last line.
CTextPosition ParagraphStart(CEditParagraph* paragraph) {
  CTextPosition p;
  p.SetLine(paragraph, 0);
  p.MoveToLineStart();
  return p;
}

CTextPosition ParagraphEnd(CEditParagraph* paragraph) {
  CTextPosition p;
  const int32_t n = static_cast<int32_t>(paragraph->lines.size());
  p.SetLine(paragraph, n > 0 ? n - 1 : 0);
  p.MoveToLineEnd();
  return p;
}

// Checks both carets against the block; true when s lies before e.
bool CheckRange(const CBaseBlock* block, const CPagePosition& s, const CPagePosition& e) {
  s.CheckValid(block);
  e.CheckValid(block);
  return s.IsLess(e);
}

// A paragraph operation over the character range of a caret sub-range.
ParagraphRangeOperation OverCharacters(
    const std::function<void(CEditParagraph*, const CTextPosition&, const CTextPosition&)>& apply) {
  // The lambda copies `apply`, so the returned operation stays usable after the caller's temporary
  // function is gone.
  return [apply](CEditParagraph* paragraph, const CTextPosition& a, const CTextPosition& b) {
    CTextPosition first, last;
    if (!CaretRangeToCharRange(a, b, &first, &last)) return;
    // Both ends belong to the range: first equal to last is a single character and passes, while
    // last before first is dropped.
    if (!first.IsValid(paragraph) || !last.IsValid(paragraph) || last.IsLess(first)) return;
    apply(paragraph, first, last);
  };
}

}  // namespace

// Calls the operation once for each paragraph that has a non-empty part of the range, from the
// last paragraph to the first. With s in paragraph 2 and e in paragraph 5 the order is 5, 4, 3, 2.
// An operation that changes a later paragraph therefore does not shift the indexes of those still
// to come. s must not lie after e.
void WalkRunsInRange(const CPagePosition& s, const CPagePosition& e, const ParagraphRangeOperation& operation) {
  const CBaseBlock* block = BlockOf(s, e);
  if (!block) return;
  if (s.paragraphIndex != e.paragraphIndex) {
    if (e.paragraph) {
      const CTextPosition start = ParagraphStart(e.paragraph);
      // A caret at the very start of the last paragraph covers nothing there, so that paragraph is
      // skipped.
      if (!start.IsEqual(e)) operation(e.paragraph, start, e);
    }
    for (int32_t i = e.paragraphIndex - 1; i > s.paragraphIndex; --i) {
      if (i < 0 || static_cast<size_t>(i) >= block->paragraphs.size()) continue;
      CEditParagraph* middle = block->paragraphs[static_cast<size_t>(i)].get();
      const CTextPosition p = ParagraphStart(middle);
      const CTextPosition q = ParagraphEnd(middle);
      if (!p.IsEqual(q)) operation(middle, p, q);
    }
    if (s.paragraph) {
      const CTextPosition q = ParagraphEnd(s.paragraph);
      if (!q.IsEqual(s)) operation(s.paragraph, s, q);
    }
    return;
  }
  // Comparing the base-class part is enough, as the paragraph indexes are already known to be
  // equal here.
  if (s.CTextPosition::IsEqual(e)) return;
  operation(s.paragraph, s, e);
}

void CBaseBlock::SetRangeDecoration(uint32_t kind, CUndoGroup* group, const CPagePosition& s,
                                    const CPagePosition& e) {
  // Carets in reverse order are not swapped: the setter returns without a change, as it does for
  // an empty range.
  if (!CheckRange(this, s, e)) return;
  WalkRunsInRange(s, e, OverCharacters([kind, group](CEditParagraph* p, const CTextPosition& a,
                                                     const CTextPosition& b) { p->SetRangeDecoration(kind, group, a, b); }));
}

// The arguments are captured by reference, which holds because the walk finishes before the setter
// returns. An operation kept for later would refer to dead parameters.
#define TEXTEDIT_RANGE_SETTER(Name, Params, Args)                                                        \
  void CBaseBlock::Name(Params, CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {      \
    if (!CheckRange(this, s, e)) return;                                                                  \
    WalkRunsInRange(s, e, OverCharacters([&](CEditParagraph* p, const CTextPosition& a,                   \
                                             const CTextPosition& b) { p->Name(Args, group, a, b); }));     \
  }

// A plain comma would split one macro argument into two. This name is replaced only after the
// arguments have been separated, so a setter can take several parameters.
#define TEXTEDIT_COMMA ,
TEXTEDIT_RANGE_SETTER(SetRangeCharSpacing, float spacing, spacing)
TEXTEDIT_RANGE_SETTER(SetRangeWordSpacing, float spacing, spacing)
TEXTEDIT_RANGE_SETTER(SetRangeColor, const CPdfiumColor* fill TEXTEDIT_COMMA const CPdfiumColor* stroke,
                      fill TEXTEDIT_COMMA stroke)
TEXTEDIT_RANGE_SETTER(SetRangeFont, const CFontChange& font, font)
TEXTEDIT_RANGE_SETTER(SetRangeFontSize, float size, size)
TEXTEDIT_RANGE_SETTER(SetRangeFontAndSize, const CFontChange& font TEXTEDIT_COMMA float size,
                      font TEXTEDIT_COMMA size)
TEXTEDIT_RANGE_SETTER(SetRangeRenderMode, uint32_t mode, mode)
TEXTEDIT_RANGE_SETTER(SetRangeScriptPosition, uint32_t script, script)
TEXTEDIT_RANGE_SETTER(SetRangeBoldItalic,
                      bool bold TEXTEDIT_COMMA bool italic TEXTEDIT_COMMA bool nameMatching TEXTEDIT_COMMA
                          CFontSubstitution* substitution,
                      bold TEXTEDIT_COMMA italic TEXTEDIT_COMMA nameMatching TEXTEDIT_COMMA substitution)
#undef TEXTEDIT_COMMA
#undef TEXTEDIT_RANGE_SETTER

void CBaseBlock::SetRangeParagraphValues(uint32_t mask, float p, float q, float r, CUndoGroup* group,
                                         const CPagePosition& s, const CPagePosition& e) {
  if (!CheckRange(this, s, e)) return;
  // The character positions serve only as a filter: a paragraph with at least one character in the
  // range gets the values as a whole.
  WalkRunsInRange(s, e, OverCharacters([=](CEditParagraph* paragraph, const CTextPosition&, const CTextPosition&) {
                    paragraph->SetFormatValues(mask, group, p, q, r);
                  }));
}

void CBaseBlock::DeleteRangeChars(CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
  if (!CheckRange(this, s, e)) return;
  WalkRunsInRange(s, e, OverCharacters([group](CEditParagraph* p, const CTextPosition& a, const CTextPosition& b) {
                    p->DeleteRangeChars(group, a, b);
                  }));
}

// Accepts the carets in either order and passes on caret sub-ranges, not character ranges. The
// query sees the paragraphs from last to first.
void CBaseBlock::QueryRange(const CPagePosition& a, const CPagePosition& b, const ParagraphQuery& query) {
  a.CheckValid(this);
  b.CheckValid(this);
  const bool reversed = b.IsLess(a);
  const CPagePosition& s = reversed ? b : a;
  const CPagePosition& e = reversed ? a : b;
  if (s.IsEqual(e)) return;
  const CPdfiumMatrix frame = BlockFrame(this);
  WalkRunsInRange(s, e, [&](CEditParagraph* p, const CTextPosition& x, const CTextPosition& y) {
    query(p, x, y, frame);
  });
}

CPdfiumWideString GetTextBetween(CBaseBlock* block, const CPagePosition& a, const CPagePosition& b) {
  a.CheckValid(block);
  b.CheckValid(block);
  const bool reversed = b.IsLess(a);
  const CPagePosition& s = reversed ? b : a;
  const CPagePosition& e = reversed ? a : b;
  if (s.IsEqual(e)) return {};
  const CTextEditPage* model = GetOwnerModel(block);
  const std::wstring separator = model ? model->GetLineSeparator().ToStdWString() : std::wstring(L"\n");
  std::wstring text;
  WalkRunsInRange(s, e, [&](CEditParagraph* p, const CTextPosition& x, const CTextPosition& y) {
    const std::wstring piece = p->GetText(x, y).ToStdWString();
    // The walk runs backwards, so each piece goes in front of the text gathered so far: "ef", then
    // "cd", then "ab" with a newline separator end as "ab", "cd", "ef" on three lines. No
    // separator is added while the gathered text is empty.
    text = text.empty() ? piece : piece + separator + text;
  });
  return CPdfiumWideString(text);
}

}  // namespace textedit
