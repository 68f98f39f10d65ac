#pragma once

// CPdfiumPathObject: a filled and/or stroked path. Its points are in the
// object's own space, which its matrix (the CTM when it was painted) maps
// to page space; the line width applies in the object's space.

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_data.h"

class CPdfiumPathObject final : public CPdfiumPageObject {
 public:
  CPdfiumPathObject() : CPdfiumPageObject(PdfiumPageObjectKind::kPath) {}
  ~CPdfiumPathObject() override;

  // Follows the matrix by `matrix`.
  void Transform(const CPdfiumMatrix& matrix) override;
  // The points' box, widened for the stroke when the path is stroked,
  // mapped through the matrix.
  void CalcBoundingBox() override;
  CPdfiumMatrix GetMatrix() const override { return matrix; }

  // The points (shared, copy on write), how the path is filled, whether
  // it is stroked, and the matrix to page space.
  CPdfiumPath path;
  PdfiumFillMode fillMode = PdfiumFillMode::kNone;
  bool stroke = false;
  CPdfiumMatrix matrix;

 private:
  void CopyKindData(const CPdfiumPageObject* source) override;
};
