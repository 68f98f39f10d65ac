#include "platform/pdf/page/pdfium_page_object.h"

#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

CPdfiumPageObject::~CPdfiumPageObject() = default;

std::unique_ptr<CPdfiumPageObject> CPdfiumPageObject::Create(PdfiumPageObjectKind kind) {
  switch (kind) {
    case PdfiumPageObjectKind::kText:
      return std::make_unique<CPdfiumTextObject>();
    case PdfiumPageObjectKind::kPath:
      return std::make_unique<CPdfiumPathObject>();
    case PdfiumPageObjectKind::kImage:
      return std::make_unique<CPdfiumImageObject>();
    case PdfiumPageObjectKind::kShading:
      return std::make_unique<CPdfiumShadingObject>();
    case PdfiumPageObjectKind::kForm:
      return std::make_unique<CPdfiumFormObject>();
  }
  return nullptr;
}

#define PDFIUM_PAGE_OBJECT_CAST(Name, Class, Kind)                                              \
  Class* CPdfiumPageObject::As##Name() { return kind_ == Kind ? static_cast<Class*>(this) : nullptr; } \
  const Class* CPdfiumPageObject::As##Name() const {                                            \
    return kind_ == Kind ? static_cast<const Class*>(this) : nullptr;                           \
  }
PDFIUM_PAGE_OBJECT_CAST(Text, CPdfiumTextObject, PdfiumPageObjectKind::kText)
PDFIUM_PAGE_OBJECT_CAST(Path, CPdfiumPathObject, PdfiumPageObjectKind::kPath)
PDFIUM_PAGE_OBJECT_CAST(Image, CPdfiumImageObject, PdfiumPageObjectKind::kImage)
PDFIUM_PAGE_OBJECT_CAST(Shading, CPdfiumShadingObject, PdfiumPageObjectKind::kShading)
PDFIUM_PAGE_OBJECT_CAST(Form, CPdfiumFormObject, PdfiumPageObjectKind::kForm)
#undef PDFIUM_PAGE_OBJECT_CAST

void CPdfiumPageObject::CopyData(const CPdfiumPageObject* source) {
  if (!source || source == this) return;
  CopyStates(*source);
  contentMarks = source->contentMarks;
  left_ = source->left_;
  right_ = source->right_;
  top_ = source->top_;
  bottom_ = source->bottom_;
  drawOrder_ = source->drawOrder_;
  if (source->kind_ == kind_) CopyKindData(source);
}

std::unique_ptr<CPdfiumPageObject> CPdfiumPageObject::Clone() const {
  std::unique_ptr<CPdfiumPageObject> copy = Create(kind_);
  copy->CopyData(this);
  return copy;
}

void CPdfiumPageObject::SetBBox(const CPdfiumRect& box) {
  left_ = box.left;
  right_ = box.right;
  bottom_ = box.bottom;
  top_ = box.top;
}

void CPdfiumPageObject::TransformClipPath(const CPdfiumMatrix& matrix) {
  if (clipPath.HasRef()) clipPath.Transform(matrix);
}

void CPdfiumPageObject::TransformGeneralState(const CPdfiumMatrix& matrix) {
  if (generalState.HasRef()) generalState.GetWritable()->matrix.Concat(matrix);
}
