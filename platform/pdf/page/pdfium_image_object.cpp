#include "platform/pdf/page/pdfium_image_object.h"

#include "platform/pdf/page/pdfium_image.h"

CPdfiumImageObject::~CPdfiumImageObject() = default;

void CPdfiumImageObject::Transform(const CPdfiumMatrix& m) {
  matrix.Concat(m);
  CalcBoundingBox();
}

void CPdfiumImageObject::CalcBoundingBox() { SetBBox(matrix.TransformRect(CPdfiumRect::FromLRBT(0, 1, 0, 1))); }

void CPdfiumImageObject::CopyKindData(const CPdfiumPageObject* source) {
  const CPdfiumImageObject* other = source->AsImage();
  image = other->image;
  matrix = other->matrix;
}
