#include "platform/pdf/page/pdfium_form_object.h"

CPdfiumFormObject::CPdfiumFormObject(std::unique_ptr<CPdfiumForm> f, const CPdfiumMatrix& m)
    : CPdfiumPageObject(PdfiumPageObjectKind::kForm), form(std::move(f)), formMatrix(m) {}

CPdfiumFormObject::~CPdfiumFormObject() = default;

void CPdfiumFormObject::Transform(const CPdfiumMatrix& m) {
  formMatrix.Concat(m);
  CalcBoundingBox();
}

void CPdfiumFormObject::CalcBoundingBox() {
  if (!form) {
    SetBBox(formMatrix.TransformRect(CPdfiumRect()));
    return;
  }
  CPdfiumRect box = form->IsEmpty() ? form->GetBBox() : form->CalcBoundingBox();
  SetBBox(formMatrix.TransformRect(box));
}

void CPdfiumFormObject::CopyKindData(const CPdfiumPageObject* source) {
  const CPdfiumFormObject* other = source->AsForm();
  form = other->form ? other->form->CopyForm() : nullptr;
  formMatrix = other->formMatrix;
}
