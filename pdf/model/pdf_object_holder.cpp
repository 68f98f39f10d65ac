#include "pdf/model/pdf_object_holder.h"

#include "platform/pdf/object/pdfium_object.h"

CPdfObjectHolder::CPdfObjectHolder() = default;

CPdfObjectHolder::~CPdfObjectHolder() = default;

void CPdfObjectHolder::SetObject(const CPdfiumObject* object) {
  if (!object || object == object_.get()) return;
  object_ = object->Clone();
}

void CPdfObjectHolder::Reset() { object_.reset(); }
