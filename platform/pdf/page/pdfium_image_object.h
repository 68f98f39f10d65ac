#pragma once

// CPdfiumImageObject: an image drawn through its matrix (the CTM when it
// was drawn), which maps the unit square onto the page. Images of XObject
// streams come from the document's image cache and are shared; inline
// images are the object's own.

#include <memory>

#include "platform/pdf/page/pdfium_page_object.h"

class CPdfiumImage;

class CPdfiumImageObject final : public CPdfiumPageObject {
 public:
  CPdfiumImageObject() : CPdfiumPageObject(PdfiumPageObjectKind::kImage) {}
  ~CPdfiumImageObject() override;

  // Follows the matrix by `matrix`.
  void Transform(const CPdfiumMatrix& matrix) override;
  // The unit square mapped through the matrix.
  void CalcBoundingBox() override;
  CPdfiumMatrix GetMatrix() const override { return matrix; }

  // The image; null when none was set.
  CPdfiumImage* GetImage() const { return image.get(); }

  // The image (shared with the cache and other objects) and the matrix
  // that maps the unit square onto the page.
  std::shared_ptr<CPdfiumImage> image;
  CPdfiumMatrix matrix;

 private:
  void CopyKindData(const CPdfiumPageObject* source) override;
};
