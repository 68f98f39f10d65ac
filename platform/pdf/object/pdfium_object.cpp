#include "platform/pdf/object/pdfium_object.h"

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

CPdfiumObject::~CPdfiumObject() = default;

#define PDFIUM_OBJECT_CAST(Type, Kind, Name)                                                   \
  Type* CPdfiumObject::Name() { return kind_ == PdfiumObjectKind::Kind ? static_cast<Type*>(this) : nullptr; } \
  const Type* CPdfiumObject::Name() const {                                                    \
    return kind_ == PdfiumObjectKind::Kind ? static_cast<const Type*>(this) : nullptr;         \
  }
PDFIUM_OBJECT_CAST(CPdfiumBoolean, kBoolean, AsBoolean)
PDFIUM_OBJECT_CAST(CPdfiumNumber, kNumber, AsNumber)
PDFIUM_OBJECT_CAST(CPdfiumString, kString, AsString)
PDFIUM_OBJECT_CAST(CPdfiumName, kName, AsName)
PDFIUM_OBJECT_CAST(CPdfiumArray, kArray, AsArray)
PDFIUM_OBJECT_CAST(CPdfiumDictionary, kDictionary, AsDictionary)
PDFIUM_OBJECT_CAST(CPdfiumStream, kStream, AsStream)
PDFIUM_OBJECT_CAST(CPdfiumReference, kReference, AsReference)
#undef PDFIUM_OBJECT_CAST

CPdfiumObject* CPdfiumObject::GetRoot() {
  CPdfiumObject* object = this;
  while (object->parent_) object = object->parent_;
  return object;
}

const CPdfiumObject* CPdfiumObject::GetRoot() const { return const_cast<CPdfiumObject*>(this)->GetRoot(); }

void CPdfiumObject::MarkModified() {
  CPdfiumObject* root = GetRoot();
  root->modified_ = 1;
  if (CPdfiumStream* stream = root->AsStream()) stream->RenewContentStamp();
}

CPdfiumObject* CPdfiumObject::GetDirect() {
  CPdfiumObject* object = this;
  for (int step = 0; object && object->IsReference(); ++step) {
    if (step == pdfium_limits::kMaxReferenceChain) return nullptr;
    object = object->AsReference()->GetTarget();
  }
  return object;
}

const CPdfiumObject* CPdfiumObject::GetDirect() const { return const_cast<CPdfiumObject*>(this)->GetDirect(); }

CPdfiumByteString CPdfiumObject::GetString() const { return CPdfiumByteString(); }

CPdfiumWideString CPdfiumObject::GetUnicodeText() const {
  // Booleans and numbers give their text; containers and null give nothing.
  return CPdfiumWideString::FromLatin1(GetString().AsView());
}

float CPdfiumObject::GetNumber() const { return 0.0f; }

int32_t CPdfiumObject::GetInteger() const { return 0; }

CPdfiumDictionary* CPdfiumObject::GetDict() {
  if (IsDictionary()) return AsDictionary();
  if (IsStream()) return AsStream()->GetDict();
  return nullptr;
}

const CPdfiumDictionary* CPdfiumObject::GetDict() const { return const_cast<CPdfiumObject*>(this)->GetDict(); }

void CPdfiumObject::Release() {
  if (objNum_ == 0 && parent_ == nullptr) delete this;
}

std::unique_ptr<CPdfiumObject> CPdfiumObject::PrepareStored(CPdfiumObject* container, CPdfiumObject* value,
                                                            CPdfiumObjectList* list) {
  if (!value->IsDirect()) {
    return std::make_unique<CPdfiumReference>(list, value->GetObjNum(), value->GetGenNum());
  }
  if (value->parent_) return nullptr;
  // Adopting an ancestor of the container would make a cycle of owners.
  for (CPdfiumObject* up = container; up; up = up->parent_) {
    if (up == value) return nullptr;
  }
  return std::unique_ptr<CPdfiumObject>(value);
}

CPdfiumObject* CPdfiumObject::MoveIntoList(CPdfiumObject* container, std::unique_ptr<CPdfiumObject>& slot,
                                           CPdfiumObjectList* list) {
  CPdfiumObject* value = slot.get();
  if (!value || !value->IsDirect() || value->IsReference() || !list) return nullptr;
  value->parent_ = nullptr;
  if (list->AddIndirectObject(value) == 0) {
    value->parent_ = container;
    return nullptr;
  }
  // The list owns the object now.
  static_cast<void>(slot.release());
  slot = std::make_unique<CPdfiumReference>(list, value->GetObjNum(), value->GetGenNum());
  Adopt(container, slot.get());
  container->MarkModified();
  return value;
}

bool CPdfiumObject::IsSameStored(const CPdfiumObject* stored, const CPdfiumObject* value,
                                 const CPdfiumObjectList* list) {
  if (!stored) return false;
  if (stored == value) return true;
  if (value->IsDirect() || !stored->IsReference()) return false;
  const CPdfiumReference* ref = stored->AsReference();
  return ref->GetObjList() == list && ref->GetRefObjNum() == value->GetObjNum() &&
         ref->GetRefGenNum() == value->GetGenNum();
}

std::unique_ptr<CPdfiumObject> PdfiumCloneObject(const CPdfiumObject* object) {
  return object ? object->Clone() : nullptr;
}
