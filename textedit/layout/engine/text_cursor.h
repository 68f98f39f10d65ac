#pragma once

// CTextCursor: the caret on one page model. A plain value over a
// CPagePosition in one block, with the page model, the block's direction
// record, the block's index there and the block; it owns nothing and is
// copied by assignment. It answers the caret queries (the characters
// around the caret, caret point, height and line, order, validity, the
// spaces a gap after the caret stands for) and makes the twelve kinds of
// move (line, paragraph and block ends, previous and next line, four word
// moves). Word moves use the page model's word segmenter when it has one,
// else a word is a text run.

#include <cstdint>

#include "platform/pdf/base/pdfium_point.h"
#include "textedit/layout/engine/page_position.h"

class CPdfiumTextObject;

namespace textedit {

class CBaseBlock;
class CBaseLineDirection;
class CEditParagraph;
class CTextEditPage;

// The move kinds of CTextCursor::Move.
enum CursorMoveKind : int32_t {
  kMoveLineStart = 0,
  kMoveLineEnd = 1,
  kMoveParagraphStart = 2,
  kMoveParagraphEnd = 3,
  kMovePreviousLine = 4,
  kMoveNextLine = 5,
  kMovePreviousWordStart = 6,
  kMoveNextWordStart = 7,
  kMoveWordStart = 8,
  kMoveWordEnd = 9,
  kMoveBlockStart = 10,
  kMoveBlockEnd = 11,
};

class CTextCursor {
 public:
  CPagePosition position;
  // Null for a cursor that was never placed.
  CTextEditPage* page = nullptr;
  CBaseLineDirection* direction = nullptr;
  // The block's index in the direction record; -1 when it is not there.
  int32_t blockIndex = 0;
  CBaseBlock* block = nullptr;

  // --- Construction ---
  // The position in `block`; page model, direction and index from it.
  void InitFromPagePosition(const CPagePosition& p, CBaseBlock* b);
  // The five inner fields of `p` in `paragraph`, with the paragraph, its
  // index and its block.
  void InitFromLinePosition(const CTextPosition& p, CEditParagraph* paragraph);
  // The caret nearest to the page point in `paragraph`.
  void InitAtParagraphPoint(CEditParagraph* paragraph, const CPdfiumPoint& point);

  // --- Characters around the caret ---
  // The character just before the caret (in its line); false when there
  // is none.
  bool GetCharBefore(CPagePosition* out) const;
  // The character just after the caret (in its paragraph).
  bool GetCharAfter(CPagePosition* out) const;

  // --- Moves ---
  // One of the twelve moves (CursorMoveKind); false for a move that did
  // not succeed and for another kind.
  bool Move(int32_t kind);
  // The caret nearest to the page point in the cursor's block; true.
  bool MoveToPoint(const CPdfiumPoint& point);
  bool MoveToLineStart();
  bool MoveToLineEnd();
  bool MoveToParagraphStart();
  bool MoveToParagraphEnd();
  bool MoveToPreviousLine();
  bool MoveToNextLine();
  bool MoveToPreviousWordStart();
  bool MoveToNextWordStart();
  bool MoveToWordStart();
  bool MoveToWordEnd();
  bool MoveToBlockStart();
  bool MoveToBlockEnd();
  void SetBlockStart();
  void SetBlockEnd();

  // --- Caret geometry (page space) ---
  // The caret height; *point the caret point, *textObject (optional) the
  // text object whose size gave the height (null for an empty line).
  float GetCaretMetrics(CPdfiumPoint* point, CPdfiumTextObject** textObject) const;
  // The two ends of the caret line, its height scaled by `scale`.
  void GetCaretLine(CPdfiumPoint* start, CPdfiumPoint* end, float scale) const;
  // The caret line at the trailing edge of the character before the caret
  // (`trailing`) or at the leading edge of the one after it; the plain
  // caret line when there is no such character.
  void GetCharCaretLine(bool trailing, CPdfiumPoint* start, CPdfiumPoint* end, float scale) const;
  // The point where the character after the caret starts, else the point
  // after the character before it, else the caret metrics' point.
  CPdfiumPoint GetCaretPoint() const;
  // The cursor's x in its direction frame at the vertical middle of line
  // `lineIndex` of `reference`'s paragraph, as a page point.
  CPdfiumPoint GetLineTargetPoint(const CTextCursor& reference, int32_t lineIndex) const;

  // --- Order and checks ---
  bool IsLess(const CTextCursor& other) const;
  bool IsEqual(const CTextCursor& other) const;
  bool IsValid() const;
  // The spaces the gap between the caret's run and the next run of the
  // line stands for, when the caret is at its run's end; else 0.
  int32_t CountImpliedSpacesAfter() const;

 private:
  bool InnerChanged(const CTextPosition& before) const;
  void FillFromBlock(CBaseBlock* b);
};

}  // namespace textedit
