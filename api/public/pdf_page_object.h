#pragma once

// The common interface of every page object (text, path, image, shading or
// form) drawn on a page or inside a form XObject: its graph state, clip,
// colours, alphas and general-state matrix. A page object hands it out
// through its main interface's GetPageObject (pdf_page_object_main.h).
// Operations leave the last error as it was unless their comment says
// otherwise. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_unknown.h"

class IPdfClipPath;
class IPdfColor;
class IPdfGraphState;

// The public page-object types (main interface slot 5). They differ from
// the engine's kinds (1 text, 2 path, 3 image, 4 shading, 5 form).
enum PdfPageObjectType : int32_t {
  kPdfPageObjectPath = 0,
  kPdfPageObjectText = 1,
  kPdfPageObjectImage = 2,
  kPdfPageObjectShading = 3,
  kPdfPageObjectForm = 4,
};

// An integer rectangle; top holds the smaller y.
struct PdfIntRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

class IPdfPageObject : public IPdfUnknown {
 public:
  // Slot 5. The object's graph state (line width, cap, join, dash), sharing
  // the engine's block.
  virtual IPdfGraphState* GetGraphState() = 0;
  // Slot 6. Makes the object share the graph state given; true.
  virtual bool SetGraphState(IPdfGraphState* state) = 0;
  // Slot 7. The object's own clip path, with a reference added.
  virtual IPdfClipPath* GetClipPath() = 0;
  // Slot 8. Makes the object share the clip of another page object's clip
  // path; false with 0x80070057 for anything else.
  virtual bool SetClipPath(IPdfClipPath* clip) = 0;
  // Slot 9. A view of the fill colour; null when the object has no colour
  // state.
  virtual IPdfColor* GetFillColor() = 0;
  // Slot 10. Stores a copy of `color` as the fill colour; false with
  // 0x80070057 for null.
  virtual bool SetFillColor(IPdfColor* color) = 0;
  // Slot 11. The fill alpha; 1.0 without a general state.
  virtual float GetFillAlpha() = 0;
  // Slot 12. Stores the fill alpha, unclamped; true.
  virtual bool SetFillAlpha(float alpha) = 0;
  virtual IPdfColor* GetStrokeColor() = 0;             // slot 13: as slot 9
  virtual bool SetStrokeColor(IPdfColor* color) = 0;   // slot 14: as slot 10
  virtual float GetStrokeAlpha() = 0;                  // slot 15: as slot 11
  virtual bool SetStrokeAlpha(float alpha) = 0;        // slot 16: as slot 12
  // Slot 17. The object's own matrix (main interface slot 17).
  virtual PdfMatrix GetMatrix() = 0;
  // Slot 18. Stores `matrix` in the general state; the object's own matrix
  // changes only through the main interface's Transform.
  virtual bool SetMatrix(const PdfMatrix& matrix) = 0;
};
