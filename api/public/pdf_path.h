#pragma once

// The points of a path: a path object's path or one path of a page
// object's clip. A host may pass its own implementation wherever the
// library takes a path: only slots 5 to 7 are read. Slots 5 to 10 clear the
// last error first. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_unknown.h"

class IPdfGraphState;

// Point flags: 6 move-to, 2 line-to, 4 curve point; 1 added closes the
// figure at that point (3: a line-to that closes).
enum PdfPathPointFlag : int32_t {
  kPdfPathPointClose = 1,
  kPdfPathPointLineTo = 2,
  kPdfPathPointCurveTo = 4,
  kPdfPathPointMoveTo = 6,
};

class IPdfPath : public IPdfUnknown {
 public:
  // Slot 5. The number of points.
  virtual int32_t GetPointCount() = 0;
  // Slot 6. Point `index`; {0, 0} with 0x80131508 outside the points.
  virtual PdfPoint GetPoint(int64_t index) = 0;
  // Slot 7. The flag of point `index` (PdfPathPointFlag); 0 with 0x80131508
  // outside the points.
  virtual int32_t GetPointFlag(int64_t index) = 0;
  // Slot 8. A path over a copy of the points; null with 0x8007000e.
  virtual IPdfPath* Clone() = 0;
  // Slot 9. The box of the path stroked with the line width and miter limit
  // of `state`; zero with 0x80070057 for null.
  virtual PdfRect GetBoundingBox(IPdfGraphState* state) = 0;
  // Slot 10. Maps every point through `matrix` (other holders of the points
  // keep theirs); true.
  virtual bool Transform(const PdfMatrix& matrix) = 0;
};
