#include "pdf/annot/engine/appearance_stream.h"

#include "platform/pdf/page/pdfium_form.h"

CAppearanceStream::~CAppearanceStream() {
  if (owns_) delete form_;
}

CPdfiumObject* CAppearanceStream::GetPdfObject(CPdfiumObjectList*) const {
  return form_ ? form_->GetStream() : nullptr;
}

CAppearanceStream* NewAppearanceRef(CPdfiumForm* form, bool owns) {
  return form ? new CAppearanceStream(form, owns) : nullptr;
}
