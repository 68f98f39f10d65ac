#include "platform/pdf/page/pdfium_path_object.h"

CPdfiumPathObject::~CPdfiumPathObject() = default;

void CPdfiumPathObject::Transform(const CPdfiumMatrix& m) {
  matrix.Concat(m);
  CalcBoundingBox();
}

void CPdfiumPathObject::CalcBoundingBox() {
  if (!path.HasRef() || path->IsEmpty()) {
    CPdfiumPoint origin = matrix.Transform({0, 0});
    SetBBox(CPdfiumRect::FromLRBT(origin.x, origin.x, origin.y, origin.y));
    return;
  }
  const CPdfiumRect box = stroke ? path->GetBoundingBoxForStrokePath(graphState.GetLineWidth(),
                                                                     graphState.GetMiterLimit())
                                 : path->GetBoundingBox();
  SetBBox(matrix.TransformRect(box));
}

void CPdfiumPathObject::CopyKindData(const CPdfiumPageObject* source) {
  const CPdfiumPathObject* other = source->AsPath();
  path = other->path;
  fillMode = other->fillMode;
  stroke = other->stroke;
  matrix = other->matrix;
}
