#pragma once

// CTextPosition: a caret inside one paragraph. It names a line of the
// paragraph, an item of that line and a character of the item: character
// index -1 stands before the item's first character, k >= 0 just after
// character k. A plain value: it owns nothing and does not hold its
// paragraph; operations that need it take it or reach it through the
// line's owner. Null lines, null items and indices out of range count as
// empty.

#include <cstdint>

namespace textedit {

class CEditLine;
class CEditParagraph;
class CTextRun;

class CTextPosition {
 public:
  int32_t lineIndex = 0;
  CEditLine* line = nullptr;
  int32_t itemIndex = 0;
  CTextRun* item = nullptr;
  int32_t charIndex = -1;

  // --- Resolving ---
  // Line index and line of paragraph q at `index` (null out of range);
  // the item fields stay.
  void SetLine(const CEditParagraph* q, int32_t index);
  // The item from the item index; null without line or out of range.
  void ResolveElement();
  // Line and item from their indices; both null when the line fails.
  void Resolve(const CEditParagraph* q);
  // The item index from the item pointer; false, unchanged, when the
  // line does not hold it.
  bool FindItemIndex();
  // Finds the item pointer again after q changed: in its own line, then
  // the later lines, then the earlier ones. False with item index -1 when
  // q no longer holds it; the item pointer and character stay.
  bool Normalize(const CEditParagraph* q);

  // --- Comparing and counting ---
  // Order by (line index, item index, character index).
  bool IsLess(const CTextPosition& other) const;
  // All five fields equal.
  bool IsEqual(const CTextPosition& other) const;
  // The offset of a minus the offset of b in the paragraph of the line of
  // the earlier one; 0 without line or paragraph.
  static int64_t CharDistance(const CTextPosition& a, const CTextPosition& b);
  bool IsValid(const CEditParagraph* q) const;
  // The validity rules as a check: throws CTextEditError with the code of
  // the first rule broken (1 line without lines in q, 2 line index or
  // line, 3 item without items in the line, 4 item index or item, 5
  // character index); changes nothing.
  void CheckValid(const CEditParagraph* q) const;
  // The first broken rule's code, 0 when valid.
  int32_t GetInvalidCode(const CEditParagraph* q) const;
  // The characters the item at the position counts: a word's character
  // count, a space item's count by its line; 0 without item.
  int32_t GetElementCharCount() const;
  // The count of the item as a space item of its line.
  int32_t GetOtherItemCharCount() const;

  // --- Line places ---
  void MoveToLineStart();
  void MoveToLineEnd();
  void MoveToFirstTextItem();
  void MoveToLastTextItem();
  bool IsAtLineStart() const;
  bool IsAtLineEnd() const;
  bool IsAtParagraphStart() const;
  bool IsAtParagraphEnd(const CEditParagraph* q) const;
  // At the end of a line that is not q's last, moves to the next line's
  // start.
  void WrapLineEnd(int32_t lineCount, int32_t itemCount, int32_t itemCharCount, const CEditParagraph* q);

  // --- Item steps ---
  // The next item of the line with text, after its first character.
  bool MoveToNextItem();
  // The previous item of the line with text, after its last character.
  bool MoveToPreviousElement();
  // The first item with text of a later line of q (of the line's owner
  // without q), after its first character.
  bool MoveToNextLineItem(const CEditParagraph* q);
  bool MoveToNextLineItem();
  // The last item with text of an earlier line, after its last character.
  bool MoveToPreviousLineItem(const CEditParagraph* q);
  bool MoveToPreviousLineItem();
  bool StepToNextItem();
  bool StepBackward();
  // The same walks over words with text only.
  bool MoveToNextTextRun();
  bool MoveToPreviousTextRun();
  bool MoveToNextLineTextRun();
  bool MoveToPreviousLineTextRun();
  // The nearest word with text, searched backwards first (backward set
  // true) then forwards; false and unchanged when there is none.
  bool MoveToNearestTextRun(bool* backward);

  // --- Character moves ---
  // Up to n characters forward in the paragraph; item and line changes
  // cost nothing. Returns the characters moved.
  uint64_t MoveForward(uint64_t n);
  bool StepForward();
  uint64_t MoveBackward(uint64_t n);
  bool StepBackwardChar();
  // Character moves where every change of item or line costs one step;
  // *n is decreased by the steps taken; true when it reached 0.
  bool MoveForwardInParagraph(const CEditParagraph* q, uint64_t* n);
  bool MoveBackwardInParagraph(const CEditParagraph* q, uint64_t* n);

 private:
  // The offset of the position in paragraph q.
  int64_t Offset(const CEditParagraph* q) const;
  CEditParagraph* Owner() const;
  bool WalkNextItems(bool textRunsOnly);
  bool WalkPreviousItems(bool textRunsOnly);
  bool WalkNextLines(const CEditParagraph* q, bool textRunsOnly);
  bool WalkPreviousLines(const CEditParagraph* q, bool textRunsOnly);
};

}  // namespace textedit
