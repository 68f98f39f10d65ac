#include "platform/pdf/object/pdfium_dictionary.h"

#include <new>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_typed_value.h"

namespace tv = pdfium_typed_value;

CPdfiumDictionary::~CPdfiumDictionary() = default;

const CPdfiumDictionary& CPdfiumDictionary::Empty() {
  // Built in static storage and never destroyed (an empty dictionary holds
  // no memory), so that it outlives every user and leaves nothing at unload.
  alignas(CPdfiumDictionary) static unsigned char storage[sizeof(CPdfiumDictionary)];
  static const CPdfiumDictionary* const kEmpty = new (storage) CPdfiumDictionary();
  return *kEmpty;
}

std::vector<CPdfiumByteString> CPdfiumDictionary::GetKeys() const {
  std::vector<CPdfiumByteString> keys;
  keys.reserve(entries_.size());
  for (const Entry& entry : entries_) keys.push_back(entry.key);
  return keys;
}

size_t CPdfiumDictionary::Find(std::string_view key) const {
  if (entries_.size() <= kIndexThreshold) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].key == key) return i;
    }
    return npos;
  }
  if (index_.size() != entries_.size()) {
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].key.AsView(), i);
  }
  auto it = index_.find(key);
  return it == index_.end() ? npos : it->second;
}

CPdfiumObject* CPdfiumDictionary::GetObjectFor(std::string_view key) const {
  size_t at = Find(key);
  return at == npos ? nullptr : entries_[at].value.get();
}

CPdfiumObject* CPdfiumDictionary::GetDirectObjectFor(std::string_view key) const {
  return tv::Resolve(GetObjectFor(key));
}

int32_t CPdfiumDictionary::GetIntegerFor(std::string_view key, int32_t fallback) const {
  return tv::Integer(GetObjectFor(key), fallback);
}
float CPdfiumDictionary::GetNumberFor(std::string_view key, float fallback) const {
  return tv::Number(GetObjectFor(key), fallback);
}
bool CPdfiumDictionary::GetBooleanFor(std::string_view key, bool fallback) const {
  return tv::Boolean(GetObjectFor(key), fallback);
}
CPdfiumByteString CPdfiumDictionary::GetStringFor(std::string_view key) const { return tv::String(GetObjectFor(key)); }
CPdfiumWideString CPdfiumDictionary::GetUnicodeTextFor(std::string_view key) const {
  return tv::UnicodeText(GetObjectFor(key));
}
CPdfiumByteString CPdfiumDictionary::GetNameFor(std::string_view key) const { return tv::Name(GetObjectFor(key)); }
CPdfiumArray* CPdfiumDictionary::GetArrayFor(std::string_view key) const { return tv::Array(GetObjectFor(key)); }
CPdfiumDictionary* CPdfiumDictionary::GetDictFor(std::string_view key) const { return tv::Dict(GetObjectFor(key)); }
CPdfiumStream* CPdfiumDictionary::GetStreamFor(std::string_view key) const { return tv::Stream(GetObjectFor(key)); }

CPdfiumRect CPdfiumDictionary::GetRectFor(std::string_view key) const {
  const CPdfiumArray* array = GetArrayFor(key);
  return array ? array->GetRect() : CPdfiumRect();
}

CPdfiumMatrix CPdfiumDictionary::GetMatrixFor(std::string_view key) const {
  const CPdfiumArray* array = GetArrayFor(key);
  return array ? array->GetMatrix() : CPdfiumMatrix();
}

CPdfiumObject* CPdfiumDictionary::SetFor(std::string_view key, CPdfiumObject* value, CPdfiumObjectList* list) {
  size_t at = Find(key);
  if (!value) {
    RemoveFor(key);
    return nullptr;
  }
  if (at != npos && IsSameStored(entries_[at].value.get(), value, list)) return entries_[at].value.get();
  std::unique_ptr<CPdfiumObject> stored = PrepareStored(this, value, list);
  if (!stored) return nullptr;
  if (stored->IsNull()) {
    // A direct null removes the key; the null itself is not kept.
    stored.reset();
    RemoveFor(key);
    return nullptr;
  }
  CPdfiumObject* raw = stored.get();
  Adopt(this, raw);
  if (at != npos) {
    entries_[at].value = std::move(stored);
  } else {
    entries_.push_back(Entry{CPdfiumByteString(key), std::move(stored)});
    if (!index_.empty()) index_.emplace(entries_.back().key.AsView(), entries_.size() - 1);
  }
  MarkModified();
  return raw;
}

CPdfiumObject* CPdfiumDictionary::MakeIndirectFor(std::string_view key, CPdfiumObjectList* list) {
  const size_t at = Find(key);
  return at == npos ? nullptr : MoveIntoList(this, entries_[at].value, list);
}

void CPdfiumDictionary::SetParsed(CPdfiumByteString key, std::unique_ptr<CPdfiumObject> value) {
  Adopt(this, value.get());
  size_t at = Find(key.AsView());
  if (at != npos) {
    entries_[at].value = std::move(value);
    return;
  }
  entries_.push_back(Entry{std::move(key), std::move(value)});
  if (!index_.empty()) index_.emplace(entries_.back().key.AsView(), entries_.size() - 1);
}

void CPdfiumDictionary::SetRectFor(std::string_view key, const CPdfiumRect& rect) {
  SetFor(key, CPdfiumArray::FromRect(rect));
}

void CPdfiumDictionary::SetMatrixFor(std::string_view key, const CPdfiumMatrix& matrix) {
  SetFor(key, CPdfiumArray::FromMatrix(matrix));
}

void CPdfiumDictionary::RemoveEntry(size_t position) {
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  index_.clear();
  MarkModified();
}

bool CPdfiumDictionary::RemoveFor(std::string_view key) {
  size_t at = Find(key);
  if (at == npos) return false;
  RemoveEntry(at);
  return true;
}

bool CPdfiumDictionary::RemoveAt(size_t position) {
  if (position >= entries_.size()) return false;
  RemoveEntry(position);
  return true;
}

void CPdfiumDictionary::Clear() {
  if (entries_.empty()) return;
  entries_.clear();
  index_.clear();
  MarkModified();
}

std::unique_ptr<CPdfiumObject> CPdfiumDictionary::Clone() const {
  auto copy = std::make_unique<CPdfiumDictionary>();
  copy->entries_.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    std::unique_ptr<CPdfiumObject> value = entry.value->Clone();
    if (!value) return nullptr;
    Adopt(copy.get(), value.get());
    copy->entries_.push_back(Entry{entry.key, std::move(value)});
  }
  return copy;
}
