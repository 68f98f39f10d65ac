#include "platform/pdf/object/pdfium_reference.h"

#include "platform/pdf/object/pdfium_object_list.h"

void CPdfiumReference::SetRef(CPdfiumObjectList* list, uint32_t refObjNum, uint32_t refGenNum) {
  if (list_ == list && refObjNum_ == refObjNum && refGenNum_ == refGenNum) return;
  list_ = list;
  refObjNum_ = refObjNum;
  refGenNum_ = refGenNum;
  MarkModified();
}

CPdfiumObject* CPdfiumReference::GetTarget() const {
  return list_ ? list_->GetOrParseIndirectObject(refObjNum_) : nullptr;
}

CPdfiumByteString CPdfiumReference::GetString() const {
  const CPdfiumObject* target = GetDirect();
  return target ? target->GetString() : CPdfiumByteString();
}

CPdfiumWideString CPdfiumReference::GetUnicodeText() const {
  const CPdfiumObject* target = GetDirect();
  return target ? target->GetUnicodeText() : CPdfiumWideString();
}

float CPdfiumReference::GetNumber() const {
  const CPdfiumObject* target = GetDirect();
  return target ? target->GetNumber() : 0.0f;
}

int32_t CPdfiumReference::GetInteger() const {
  const CPdfiumObject* target = GetDirect();
  return target ? target->GetInteger() : 0;
}
