#pragma once

// Quads: the four corners of an area in page space, and the list that
// carries the areas of a selection.

#include "pdf_text_enumerator.h"

struct PdfQuadPoint {
  float x;
  float y;
};

// Corners in the order (left, bottom), (left, top), (right, top),
// (right, bottom) of a rectangle in its line's own frame.
struct PdfQuad {
  PdfQuadPoint points[4];
};
static_assert(sizeof(PdfQuad) == 32, "a quad is 32 bytes");

// Enumerators of the list write PdfQuad records.
class IPdfQuadList : public IPdfTextCollection {};
