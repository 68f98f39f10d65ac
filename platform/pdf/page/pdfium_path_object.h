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

  void Transform(const CPdfiumMatrix& matrix) override;
  // The points' box, widened for the stroke when the path is stroked,
  // mapped through the matrix.
  void CalcBoundingBox() override;
  CPdfiumMatrix GetMatrix() const override { return matrix; }

  CPdfiumPath path;
  PdfiumFillMode fillMode = PdfiumFillMode::kNone;
  bool stroke = false;
  CPdfiumMatrix matrix;

 private:
  void CopyKindData(const CPdfiumPageObject* source) override;
};
