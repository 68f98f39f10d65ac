#pragma once

// CPdfiumShadingObject: a shading painted with "sh": the shading (as a
// shading pattern) and the matrix in force. Its box is its clip's box.

#include <memory>

#include "platform/pdf/page/pdfium_page_object.h"

class CPdfiumShadingPattern;

class CPdfiumShadingObject final : public CPdfiumPageObject {
 public:
  CPdfiumShadingObject() : CPdfiumPageObject(PdfiumPageObjectKind::kShading) {}
  ~CPdfiumShadingObject() override;

  // Follows the matrix by `matrix`; the box follows too (the clip's box
  // when there is a clip).
  void Transform(const CPdfiumMatrix& matrix) override;
  // The clip's box; the box stays as it is without a clip.
  void CalcBoundingBox() override;
  CPdfiumMatrix GetMatrix() const override { return matrix; }

  // The shading; null when none was set.
  CPdfiumShadingPattern* GetShading() const { return shading.get(); }

  // The shading (shared with the cache) and the matrix in force when it
  // was painted.
  std::shared_ptr<CPdfiumShadingPattern> shading;
  CPdfiumMatrix matrix;

 private:
  void CopyKindData(const CPdfiumPageObject* source) override;
};
