#include "platform/pdf/page/pdfium_shading_object.h"

#include "platform/pdf/page/pdfium_shading_pattern.h"

CPdfiumShadingObject::~CPdfiumShadingObject() = default;

void CPdfiumShadingObject::Transform(const CPdfiumMatrix& m) {
  matrix.Concat(m);
  if (clipPath.HasRef()) {
    CalcBoundingBox();
  } else {
    SetBBox(m.TransformRect(GetBBox()));
  }
}

void CPdfiumShadingObject::CalcBoundingBox() {
  if (!clipPath.HasRef()) return;
  SetBBox(clipPath.GetClipBox(GetBBox()));
}

void CPdfiumShadingObject::CopyKindData(const CPdfiumPageObject* source) {
  const CPdfiumShadingObject* other = source->AsShading();
  shading = other->shading;
  matrix = other->matrix;
}
