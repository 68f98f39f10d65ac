#pragma once

// Range geometry of a page's editable text: the positions at and near a
// point, where the text begins and ends, and the quads, text, underlines
// and strike-outs of the text between two positions. Changes nothing.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_quad_list.h"
#include "pdf_string.h"
#include "pdf_text_enumerator.h"

class IPdfTextPosition;

// A decoration line in page space: from (x0, y0) to (x1, y1), its width.
struct PdfDecorationSegment {
  float x0;
  float y0;
  float x1;
  float y1;
  float thickness;
};
static_assert(sizeof(PdfDecorationSegment) == 20, "a decoration segment is 20 bytes");

// Enumerators of the list write PdfDecorationSegment records.
class IPdfDecorationList : public IPdfTextCollection {};

class IPdfTextRangeGeometry : public IPdfUnknown {
 public:
  // Slot 5. The position at the point: in the block a hit test finds,
  // else the nearest of the page; an empty position on a page without
  // text.
  virtual IPdfTextPosition* GetPositionAtPoint(const PdfPoint* point) = 0;
  // Slot 6. The position nearest to the point among the blocks of the
  // reference's direction group.
  virtual IPdfTextPosition* GetPositionNear(const PdfPoint* point, IPdfTextPosition* reference) = 0;
  // Slot 7. The first position of the page's text and the one after its
  // last character; both null on a page without text.
  virtual bool GetStartAndEnd(IPdfTextPosition** start, IPdfTextPosition** end) = 0;
  // Slot 8. The quads covering the text between two positions.
  virtual IPdfQuadList* GetTextQuads(IPdfTextPosition* a, IPdfTextPosition* b) = 0;
  // Slot 9. The text between two positions, blocks joined by the page's
  // paragraph separator.
  virtual IPdfWideString* GetText(IPdfTextPosition* a, IPdfTextPosition* b) = 0;
  // Slot 10. Null.
  virtual IPdfUnknown* ReservedSlot10() = 0;
  // Slots 11 and 12. The underline and strike-out lines of the range.
  virtual IPdfDecorationList* GetUnderlines(IPdfTextPosition* a, IPdfTextPosition* b) = 0;
  virtual IPdfDecorationList* GetStrikeOuts(IPdfTextPosition* a, IPdfTextPosition* b) = 0;
  // Slot 13. Slot 14 with the tolerance 1.
  virtual IPdfTextPosition* HitTestPosition(const PdfPoint* point) = 0;
  // Slot 14. The position at the point when the point lies within the
  // tolerance of the line the position stands in; null (last error 0)
  // otherwise.
  virtual IPdfTextPosition* HitTestPositionWithTolerance(const PdfPoint* point, float tolerance) = 0;
};
