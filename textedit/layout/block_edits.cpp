// The structural edits of a block: deleting the text between two carets
// (joining neighbouring paragraphs) and breaking a paragraph at a caret.

#include <memory>

#include "textedit/layout/block_commands.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/element_commands.h"
#include "textedit/layout/line_layout.h"
#include "textedit/layout/page_position.h"
#include "textedit/layout/paragraph_range.h"
#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/run_edits.h"
#include "textedit/layout/text_insertion.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

namespace {

CTextPosition LineStartOf(CEditParagraph* paragraph) {
  CTextPosition p;
  p.SetLine(paragraph, 0);
  p.MoveToLineStart();
  return p;
}

// For a paragraph without lines the index falls back to 0 instead of -1.
CTextPosition LastLineEndOf(CEditParagraph* paragraph) {
  CTextPosition p;
  const int32_t n = static_cast<int32_t>(paragraph->lines.size());
  p.SetLine(paragraph, n > 0 ? n - 1 : 0);
  p.MoveToLineEnd();
  return p;
}

// Deletes the characters between carets a and b of the paragraph.
void DeleteCarets(CEditParagraph* paragraph, CUndoGroup* group, const CTextPosition& a, const CTextPosition& b,
                  bool keepAnchor) {
  CTextPosition first, last;
  // Turns the carets into the first and last character to delete, both included; equal positions
  // therefore mean one character, and only a crossed range is refused.
  if (!CaretRangeToCharRange(a, b, &first, &last)) return;
  if (!first.IsValid(paragraph) || !last.IsValid(paragraph) || last.IsLess(first)) return;
  if (keepAnchor) {
    paragraph->DeleteRangeKeepAnchor(group, first, last);
  } else {
    paragraph->DeleteRangeChars(group, first, last);
  }
}

void DeleteAllItems(CEditParagraph* paragraph, CUndoGroup* group) {
  // Runs from the last line to the first. The emptied lines are removed afterwards in a single
  // step, so the indices hold throughout the loop.
  for (size_t i = paragraph->lines.size(); i-- > 0;) DeleteLineItems(paragraph->lines[i].get(), group);
  paragraph->RemoveEmptyLines(group);
}

// Empties a paragraph after its first caret: its range deleted, or all
// its items when the range is empty and the paragraph holds no text.
void EmptyParagraph(CEditParagraph* paragraph, CUndoGroup* group, const CTextPosition& from, const CTextPosition& to) {
  if (!from.IsEqual(to)) {
    DeleteCarets(paragraph, group, from, to, false);
    paragraph->RemoveEmptyLines(group);
  } else if (paragraph->IsEmpty()) {
    DeleteAllItems(paragraph, group);
  }
}

// Records moving lines first.. of `source` to the start of
// `destination` (or its end with `append`), each handed to it.
void MoveLines(CEditParagraph* source, size_t first, CEditParagraph* destination, bool append, CUndoGroup* group) {
  // `first` must not exceed the line count, because the subtraction is unsigned; equal to it,
  // nothing moves.
  const size_t count = source->lines.size() - first;
  if (count == 0) return;
  // Taken before the move, while the size still gives the first free index. Appending 2 lines to 3
  // gives 3, and the lines that need a new owner are then 3 and 4.
  const uint32_t at = append ? static_cast<uint32_t>(destination->lines.size()) : 0u;
  RecordCommand(group, std::make_unique<CMoveLinesCommand>(source, static_cast<uint32_t>(first),
                                                           static_cast<int64_t>(count), destination, at));
  for (size_t i = 0; i < count; ++i) SetLineOwner(destination->lines[at + i].get(), destination, group);
}

// The first segment's text object of the nearest word of another
// paragraph of the block, earlier ones first.
CPdfiumPageObject* NeighbourParagraphObject(const CBaseBlock* block, int32_t index) {
  // Walks back to the block's start before trying any later paragraph. Within a paragraph the
  // first word counts, not the one closest to `index`.
  for (int32_t step : {-1, 1}) {
    for (int32_t i = index + step; i >= 0 && static_cast<size_t>(i) < block->paragraphs.size(); i += step) {
      for (const auto& line : block->paragraphs[static_cast<size_t>(i)]->lines) {
        for (const auto& item : line->items) {
          if (item->IsWord() && item->GetCharCount() > 0) return item->Segments().front().entry.object;
        }
      }
    }
  }
  return nullptr;
}

}  // namespace

// Deletes from the back to the front. With `s` in paragraph 2 and `e` in 5, paragraph 5 loses its
// text up to `e`, then 4 and 3 are emptied, then 2 is cut from `s` on. Emptied paragraphs stay in
// the block without lines; removing them is a separate call.
void CBaseBlock::DeleteRange(CUndoGroup* group, const CPagePosition& s, const CPagePosition& e) {
  s.CheckValid(this);
  e.CheckValid(this);
  if (!s.IsLess(e)) return;
  CPagePosition anchor = s;
  // The caret one place before the range is not touched by the deletion, while `s` may name an
  // item that goes away. It is used to find the seam again afterwards.
  const bool moved = anchor.MoveBackwardBy(this, 1);
  CEditParagraph* start = s.paragraph;
  CEditParagraph* end = e.paragraph;
  if (s.paragraphIndex == e.paragraphIndex) {
    DeleteCarets(start, group, s, e, true);
  } else {
    EmptyParagraph(end, group, LineStartOf(end), e);
    for (int32_t i = e.paragraphIndex - 1; i > s.paragraphIndex; --i) {
      CEditParagraph* middle = paragraphs[static_cast<size_t>(i)].get();
      EmptyParagraph(middle, group, LineStartOf(middle), LastLineEndOf(middle));
    }
    // Only a position within the paragraph, hence the comparisons below through the base class,
    // which leave the paragraph index out.
    const CTextPosition q = LastLineEndOf(start);
    if (!start->IsEmpty()) {
      if (!s.CTextPosition::IsEqual(q)) DeleteCarets(start, group, s, q, true);
    } else if (!s.CTextPosition::IsEqual(q)) {
      DeleteCarets(start, group, s, q, true);
    } else if (!end->IsEmpty()) {
      // The start holds no text and has nothing to delete. Its leftover items go only when text
      // remains in `end`; if both are without text, they stay.
      DeleteAllItems(start, group);
    }
    // Neighbours are joined; paragraphs that had others between them
    // stay apart.
    if (e.paragraphIndex == s.paragraphIndex + 1 && !end->lines.empty()) MoveLines(end, 0, start, true, group);
  }
  // With no place before the range there is nothing to its left to join with.
  if (!moved) return;
  // The edit may have moved or replaced lines and items, so the saved caret is resolved anew
  // before it is stepped forward to the seam, where the two word halves are joined.
  anchor.Resolve(this);
  if (!anchor.IsValid(this)) return;
  anchor.MoveForwardBy(this, 1);
  if (anchor.line && anchor.itemIndex >= 0 && static_cast<size_t>(anchor.itemIndex) < anchor.line->items.size()) {
    anchor.line->JoinWords(anchor.itemIndex, group, true);
  }
}

// Three outcomes: at the paragraph's start an empty paragraph is put before it; at a line's start
// or end whole lines move to the new paragraph; inside a line a re-flow splits it first.
void CBaseBlock::InsertParagraphBreak(const CPagePosition& caret, CUndoGroup* group) {
  caret.CheckValid(this);
  CEditParagraph* p = caret.paragraph;
  const int32_t index = caret.paragraphIndex;
  auto made = std::make_unique<CEditParagraph>(this);
  made->CopyFormat(*p);
  // The two spacings have opposite signs: a gap of 12 is an offset of -12 and a space before of
  // 12.
  made->spaceBefore = -p->offsetToNext;
  made->offsetToNext = p->offsetToNext;
  CEditParagraph* n = made.get();

  const CEditLine* line = caret.line;
  // The test for no lines comes first, so that `line` is read only when the paragraph has one.
  const bool atStart = p->lines.empty() ||
                       (caret.lineIndex == 0 && (line->items.empty() || (caret.itemIndex == 0 &&
                                                                         (caret.charIndex < 0 ||
                                                                          caret.GetElementCharCount() == 0))));
  RecordCommand(group, std::make_unique<CInsertParagraphCommand>(this, std::move(made),
                                                                 static_cast<uint32_t>(atStart ? index : index + 1)));
  if (!atStart) {
    const size_t lineCount = p->lines.size();
    const size_t l = static_cast<size_t>(caret.lineIndex);
    const int32_t itemCount = static_cast<int32_t>(line->items.size());
    const bool atLineStart =
        itemCount == 0 || (caret.itemIndex == 0 && (caret.charIndex < 0 || caret.GetElementCharCount() == 0));
    // A caret's character index names the character it stands after: in "abc", -1 is before a and
    // 2 after c. On the last line nothing follows to be moved, so that case takes the re-flow
    // branch.
    const bool atLineEnd = itemCount > 0 && caret.itemIndex == itemCount - 1 &&
                           caret.charIndex >= caret.GetElementCharCount() - 1;
    if (atLineStart) {
      const float before = line->spaceBefore;
      const bool onlyAfter = itemCount == 0 && l + 1 < lineCount;
      MoveLines(p, onlyAfter ? l + 1 : l, n, false, group);
      // The moved line's own space is added to the paragraph's: with 12 and a line space of 3, the
      // space before becomes 15 and the offset -15.
      RecordCommand(group, std::make_unique<CSetParagraphFormatValueCommand>(
                               ModelReferenceOf(this), n, CSetParagraphFormatValueCommand::kSpaceBefore,
                               n->spaceBefore + before));
      RecordCommand(group, std::make_unique<CSetParagraphFormatValueCommand>(
                               ModelReferenceOf(this), n, CSetParagraphFormatValueCommand::kOffsetToNext,
                               n->offsetToNext - before));
    } else if (atLineEnd && l + 1 < lineCount) {
      MoveLines(p, l + 1, n, false, group);
    } else {
      // The re-flow breaks the line at the caret; the part after it is
      // the next line.
      p->Reflow(caret, MakeDirectionTransform(owner ? owner->vectors : CDirectionVectors{{1, 0}, {1, 0}, {0, 1}}),
                group);
      MoveLines(p, l + 1, n, false, group);
    }
    return;
  }
  // A new empty line with an empty styled run.
  RecordCommand(group, std::make_unique<CInsertLineCommand>(n, std::make_unique<CEditLine>(n), 0u));
  CPdfiumPageObject* reference = nullptr;
  if (p->lines.empty()) {
    // The new paragraph took `index`, so the old one now stands at index + 1. The search also
    // passes the new paragraph, whose line has no items yet.
    reference = NeighbourParagraphObject(this, index + 1);
  } else if (!p->lines[0]->items.empty() && p->lines[0]->items[0]->IsWord()) {
    reference = p->lines[0]->items[0]->Segments().front().entry.object;
  }
  // The reference stays null when no neighbour has a word or the old first line does not begin
  // with one.
  AddAnchorRun(reference, nullptr, CPdfiumMatrix(), n, n->lines[0].get(), group);
}

int64_t CBaseBlock::InsertText(const wchar_t* text, int32_t length, const CPagePosition& caret,
                               const CTextAttributeRecord& attributes, CUndoGroup* group, CEngineDocument* document,
                               CFontSubstitution* substitution) {
  // A caret without a paragraph inserts nothing and reports 0.
  if (!caret.paragraph) return 0;
  return InsertTextAtPosition(caret.paragraph, text, length, caret, attributes, group, document, substitution);
}

}  // namespace textedit
