#pragma once

// A page's annotation list (IPdfPage slot 27) and its positions. Positions
// move between top-level annotations only (no pop-ups, widgets or
// replies), but their index counts every entry of the page's list: -1 is
// the head, the count the tail; an index is stored, not tracked. Every
// operation clears the last error first. Header-only: hosts include it.

#include <cstdint>

#include "pdf_buffer.h"
#include "pdf_comment.h"
#include "pdf_geometry.h"
#include "pdf_unknown.h"

// The kinds CreateAnnotation makes. Equal to PdfAnnotType for 1 to 18 only.
enum PdfAnnotKind : int32_t {
  kPdfAnnotKindText = 1,
  kPdfAnnotKindLink = 2,
  kPdfAnnotKindFreeText = 3,
  kPdfAnnotKindFreeTextCallout = 4,
  kPdfAnnotKindFreeTextTypewriter = 5,
  kPdfAnnotKindLineDimension = 6,
  kPdfAnnotKindLineArrow = 7,
  kPdfAnnotKindSquare = 8,
  kPdfAnnotKindCircle = 9,
  kPdfAnnotKindPolygonDimension = 10,
  kPdfAnnotKindPolyLine = 11,
  kPdfAnnotKindPolygonCloud = 12,
  kPdfAnnotKindHighlight = 13,
  kPdfAnnotKindUnderline = 14,
  kPdfAnnotKindSquiggly = 15,
  kPdfAnnotKindStrikeOut = 16,
  kPdfAnnotKindStamp = 17,
  kPdfAnnotKindCaret = 18,
  kPdfAnnotKindCaretStrikeOut = 19,  // a Caret with a grouped StrikeOut reply
  kPdfAnnotKindInk = 20,
  kPdfAnnotKindFileAttachment = 21,
  kPdfAnnotKindWatermark = 22,
  kPdfAnnotKindRedact = 23,
};

// A position in a page's annotation list.
class IPdfAnnotationEntry : public IPdfUnknown {
 public:
  // Slots 5 and 6. True when the position now stands on a top-level
  // annotation; false when it reached the tail (head).
  virtual bool MoveNext() = 0;
  virtual bool MovePrevious() = 0;
  // Slot 7. The comment of the annotation at the position; null without a
  // code off an annotation.
  virtual IPdfComment* GetComment() = 0;
  virtual bool IsEqual(IPdfAnnotationEntry* other) = 0;  // slot 8: same list and index
  // Slot 9. Takes other's list and index; 0x80070057 for null or itself.
  virtual bool Assign(IPdfAnnotationEntry* other) = 0;
  virtual IPdfAnnotationEntry* Clone() = 0;  // slot 10
};

class IPdfPageAnnotations : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                       // slot 5: no top-level annotation
  virtual IPdfAnnotationEntry* GetHead() = 0;       // slot 6: index -1
  virtual IPdfAnnotationEntry* GetTail() = 0;       // slot 7: index count
  // Slot 8. Appends a new annotation of `kind` (with its pop-up where the
  // kind has one); the position on it. 0x80131509 for a kind outside 1..23.
  virtual IPdfAnnotationEntry* CreateAnnotation(int32_t kind) = 0;
  // Slots 9 and 10. Puts the comment's annotation on the page (a copy when
  // `copy` is set), appended or in front of `position`; 0x80131509 when it
  // is already there.
  virtual IPdfAnnotationEntry* InsertComment(IPdfComment* comment, bool copy) = 0;
  virtual IPdfAnnotationEntry* InsertCommentAt(IPdfAnnotationEntry* position, IPdfComment* comment, bool copy) = 0;
  // Slot 11. Removes the annotation at `position` with its pop-up (its
  // replies stay); 0x80131509 at the head, false off the list.
  virtual bool Remove(IPdfAnnotationEntry* position) = 0;
  virtual bool RemoveAll() = 0;  // slot 12: every top-level annotation
  // Slot 13. Rebuilds an annotation IPdfComment::Serialize wrote, in front
  // of `position`.
  virtual IPdfAnnotationEntry* InsertSerialized(IPdfAnnotationEntry* position, IPdfBuffer* bytes) = 0;
};

class IPdfActionList;
class IPdfDestination;

// A link of a page (an element of IPdfPage slot 28's collection). Its
// operations leave the last error as it was.
class IPdfPageLink : public IPdfUnknown {
 public:
  virtual PdfRect GetRect() = 0;  // slot 5: Rect, normalised
  // Slot 6. Dest, else the destination of a GoTo action: a named one
  // resolved (or holding the name when unknown), an explicit one as given;
  // null otherwise.
  virtual IPdfDestination* GetDest() = 0;
  // Slot 7. A and its Next chain; null without A.
  virtual IPdfActionList* GetAction() = 0;
};
