#pragma once

// A caret in the text model of a page: a place between two characters of
// one text block. A value: it copies the engine's caret when it is made and
// does not follow later edits. Once the page model has been edited (or
// released) every slot refuses with 0x80131509; take a new position from
// the block or paragraph. Every slot sets the last error to 0 first; a null
// or foreign position argument answers false (or 0) with 0x80070057.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_unknown.h"

class IPdfTextBlock;
class IPdfTextEditor;
class IPdfTextLine;
class ITextAttributes;

// The places MoveTo goes to.
enum PdfTextMoveUnit : uint32_t {
  kPdfTextMoveLineStart = 0,
  kPdfTextMoveLineEnd = 1,
  kPdfTextMoveParagraphStart = 2,
  kPdfTextMoveParagraphEnd = 3,
  kPdfTextMovePreviousLine = 4,
  kPdfTextMoveNextLine = 5,
  kPdfTextMovePreviousWord = 6,
  kPdfTextMoveNextWord = 7,
  kPdfTextMoveWordStart = 8,
  kPdfTextMoveWordEnd = 9,
  kPdfTextMoveBlockStart = 10,
  kPdfTextMoveBlockEnd = 11,
};

class IPdfTextPosition : public IPdfUnknown {
 public:
  // Slot 5. One caret step forward in the block (a paragraph boundary is
  // one step); false at the block's end.
  virtual bool MoveNext() = 0;
  // Slot 6. One caret step back; false at the block's start.
  virtual bool MovePrevious() = 0;
  // Slot 7. Whether both name the same place.
  virtual bool IsSamePosition(IPdfTextPosition* other) = 0;
  // Slot 8. Takes the other's place.
  virtual bool SetPosition(IPdfTextPosition* other) = 0;
  // Slot 9. A new position at the same place.
  virtual IPdfTextPosition* Clone() = 0;
  // Slot 10. The attributes of the character before the caret in its
  // line; null (last error 0) when there is none.
  virtual ITextAttributes* GetAttributesBefore() = 0;
  // Slot 11. The attributes of the character after the caret in its
  // paragraph; null (last error 0) when there is none.
  virtual ITextAttributes* GetAttributesAfter() = 0;
  // Slot 12. Moves to the place a PdfTextMoveUnit names; false when it did
  // not move there; 0x80070057 for a unit of 12 or more.
  virtual bool MoveTo(uint32_t unit) = 0;
  // Slot 13. The caret nearest the page point within the block.
  virtual bool MoveToPoint(PdfPoint point) = 0;
  // Slot 14. Writes the caret's base point; answers the caret height.
  virtual float GetCaretPoint(PdfPoint* point) = 0;
  // Slot 15. The two ends of the caret line, its height times `scale`.
  virtual void GetCaretLine(PdfPoint* bottom, PdfPoint* top, float scale) = 0;
  // Slot 16. Whether this position comes before the other.
  virtual bool IsBefore(IPdfTextPosition* other) = 0;
  // Slot 17. The caret steps from the other to this position, negative
  // when this one lies before; 0x80070057 for a position of another block.
  virtual int64_t GetDistance(IPdfTextPosition* other) = 0;
  // Slot 18. Moves by a signed count of steps; answers the signed count
  // taken.
  virtual int64_t Move(int64_t count) = 0;
  // Slot 19. Up to `count` steps forward; answers the steps taken.
  virtual int64_t MoveForward(int64_t count) = 0;
  // Slot 20. Up to `count` steps back; answers the steps taken.
  virtual int64_t MoveBackward(int64_t count) = 0;
  // Slot 21. Whether the position still names a place of its block.
  virtual bool IsValid() = 0;
  // Slot 22. The spaces the gap after the caret's run stands for when the
  // caret is at the run's end; else 0.
  virtual int32_t GetGapSpaceCount() = 0;
  // Slots 23 to 25. New objects for the caret's block, paragraph and line;
  // null (last error 0) when there is none.
  virtual IPdfTextBlock* GetBlock() = 0;
  virtual IPdfTextEditor* GetParagraph() = 0;
  virtual IPdfTextLine* GetLine() = 0;
  // Slot 26. The caret line at the trailing edge of the character before
  // (low byte of `usePrevious` set) or the leading edge of the one after.
  virtual void GetCaretLineAt(PdfPoint* bottom, PdfPoint* top, uint32_t usePrevious, float scale) = 0;
};
