#pragma once

// Search and replace over the editable text of one page (the text page's
// CreateFinder). Find collects every paragraph's text, searches it
// (overlapping matches are all found; without match case both sides are
// case-folded, locale-independently) and keeps each match; FindNext and
// FindPrevious step through the matches not yet replaced. Replace and
// ReplaceAll edit the page through the paragraphs' range edits and answer
// one edit step, whose Undo and Redo also bring the replaced matches back
// and take them away again. Any other edit of the page makes the matches
// stale: Find again. Rectangles are PdfRect {left, right, bottom, top} in
// page space. Header-only: hosts include it.

#include <cstdint>

#include "pdf_edit_step.h"
#include "pdf_geometry.h"
#include "pdf_string.h"
#include "pdf_text_enumerator.h"
#include "pdf_unknown.h"

class IPdfTextFinder : public IPdfUnknown {
 public:
  // Slot 5. Searches for `text` (the low byte of each flag counts); true
  // when there is at least one match. A negative direction leaves the
  // current match after the last, so that FindPrevious gives the last
  // match; otherwise FindNext gives the first. False for a null or empty
  // text and for a page whose model is gone.
  virtual bool Find(IPdfWideString* text, uint32_t matchCase, uint32_t wholeWord, int32_t direction) = 0;
  // Slot 6. Moves to the next match not yet replaced; false after the last.
  virtual bool FindNext() = 0;
  // Slot 7. Moves to the previous match not yet replaced; false before the
  // first.
  virtual bool FindPrevious() = 0;
  // Slot 8. Computes the quads of the current match; their number (0
  // without a current match).
  virtual uint32_t GetMatchQuadCount() = 0;
  // Slot 9. The bounding rectangle of quad `index` of the last
  // GetMatchQuadCount; zeros outside them.
  virtual PdfRect GetMatchQuadRect(int32_t index) = 0;
  // Slot 10. The current match's text, its start moved by `startShift` and
  // its end by `endShift` characters (negative: backwards); null without a
  // match or for an empty text.
  virtual IPdfWideString* GetMatchText(int32_t startShift, int32_t endShift) = 0;
  // Slot 11. Reserved: does nothing and answers 0.
  virtual int32_t ReservedSlot11() = 0;
  // Slot 12. Replaces the current match (an empty text deletes it); an
  // empty step when there is no current match; null for a null text or
  // before Find.
  virtual IPdfEditStep* Replace(IPdfWideString* text) = 0;
  // Slot 13. Replaces every match not yet replaced, the last first; null
  // for a null or empty text or before Find.
  virtual IPdfEditStep* ReplaceAll(IPdfWideString* text) = 0;
};

// A list of positions (IPdfTextPosition) that the library hands to the
// range edits, and a host may use as one: the collection slots, then
// changes at an enumerator's place. Its enumerators write IPdfTextPosition
// pointers with one reference each.
class IPdfTextPositionList : public IPdfTextCollection {
 public:
  // Slot 9. Releases every element; true.
  virtual bool Clear() = 0;
  // Slot 10. Replaces the element at the enumerator's place; false for an
  // enumerator of another list or not on an element.
  virtual bool SetAt(IPdfTextEnumerator* at, IPdfUnknown* item) = 0;
  // Slot 11. Inserts the item before the enumerator's place (at the end
  // when it stands after the last) and answers an enumerator on it; null
  // for an enumerator of another list.
  virtual IPdfTextEnumerator* InsertAt(IPdfTextEnumerator* at, IPdfUnknown* item) = 0;
  // Slot 12. Removes the element at the enumerator's place and answers an
  // enumerator standing where it was; null for an enumerator of another
  // list or not on an element.
  virtual IPdfTextEnumerator* RemoveAt(IPdfTextEnumerator* at) = 0;
};
