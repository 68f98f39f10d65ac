#include "pdf/annot/engine/typed_dict_handle.h"

#include <memory>
#include <utility>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

CTypedDictHandle::CTypedDictHandle(CTypedDictHandle&& other) noexcept
    : object_(std::exchange(other.object_, nullptr)), owns_(std::exchange(other.owns_, false)) {}

CTypedDictHandle& CTypedDictHandle::operator=(CTypedDictHandle&& other) noexcept {
  if (this != &other) {
    Release();
    object_ = std::exchange(other.object_, nullptr);
    owns_ = std::exchange(other.owns_, false);
  }
  return *this;
}

CPdfiumDictionary* CTypedDictHandle::GetDict() const { return object_ ? object_->AsDictionary() : nullptr; }
CPdfiumArray* CTypedDictHandle::GetArray() const { return object_ ? object_->AsArray() : nullptr; }

void CTypedDictHandle::Release() {
  if (owns_ && object_) object_->Release();
  object_ = nullptr;
  owns_ = false;
}

void CTypedDictHandle::Swap(CTypedDictHandle& other) noexcept {
  std::swap(object_, other.object_);
  std::swap(owns_, other.owns_);
}

void CTypedDictHandle::StoreInto(CPdfiumDictionary* dict, std::string_view key) {
  if (!dict || !object_) return;
  if (owns_ && object_->IsDirect() && !object_->GetParent()) {
    if (dict->SetFor(key, object_) == object_) owns_ = false;
    return;
  }
  const CPdfiumObject* direct = object_->GetDirect();
  if (direct) dict->SetFor(key, direct->Clone());
}

CTypedDictHandle InitDictHandle(CPdfiumObject* object) { return CTypedDictHandle(object, false); }

CTypedDictHandle NewArrayHandle() { return CTypedDictHandle(new CPdfiumArray, true); }
