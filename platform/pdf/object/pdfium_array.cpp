#include "platform/pdf/object/pdfium_array.h"

#include <new>

#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_typed_value.h"

namespace tv = pdfium_typed_value;

CPdfiumArray::~CPdfiumArray() = default;

const CPdfiumArray& CPdfiumArray::Empty() {
  // Built in static storage and never destroyed (an empty array holds no
  // memory), so that it outlives every user and leaves nothing at unload.
  alignas(CPdfiumArray) static unsigned char storage[sizeof(CPdfiumArray)];
  static const CPdfiumArray* const kEmpty = new (storage) CPdfiumArray();
  return *kEmpty;
}

std::unique_ptr<CPdfiumArray> CPdfiumArray::FromRect(const CPdfiumRect& rect) {
  auto array = std::make_unique<CPdfiumArray>();
  for (float v : {rect.left, rect.bottom, rect.right, rect.top}) array->AppendNew<CPdfiumNumber>(v);
  return array;
}

std::unique_ptr<CPdfiumArray> CPdfiumArray::FromMatrix(const CPdfiumMatrix& m) {
  auto array = std::make_unique<CPdfiumArray>();
  for (float v : {m.a, m.b, m.c, m.d, m.e, m.f}) array->AppendNew<CPdfiumNumber>(v);
  return array;
}

CPdfiumObject* CPdfiumArray::GetObjectAt(size_t index) const {
  return index < elements_.size() ? elements_[index].get() : nullptr;
}

CPdfiumObject* CPdfiumArray::GetDirectObjectAt(size_t index) const { return tv::Resolve(GetObjectAt(index)); }

int32_t CPdfiumArray::GetIntegerAt(size_t index, int32_t fallback) const {
  return tv::Integer(GetObjectAt(index), fallback);
}
float CPdfiumArray::GetNumberAt(size_t index, float fallback) const { return tv::Number(GetObjectAt(index), fallback); }
bool CPdfiumArray::GetBooleanAt(size_t index, bool fallback) const {
  return tv::Boolean(GetObjectAt(index), fallback);
}
CPdfiumByteString CPdfiumArray::GetStringAt(size_t index) const { return tv::String(GetObjectAt(index)); }
CPdfiumWideString CPdfiumArray::GetUnicodeTextAt(size_t index) const { return tv::UnicodeText(GetObjectAt(index)); }
CPdfiumByteString CPdfiumArray::GetNameAt(size_t index) const { return tv::Name(GetObjectAt(index)); }
CPdfiumArray* CPdfiumArray::GetArrayAt(size_t index) const { return tv::Array(GetObjectAt(index)); }
CPdfiumDictionary* CPdfiumArray::GetDictAt(size_t index) const { return tv::Dict(GetObjectAt(index)); }
CPdfiumStream* CPdfiumArray::GetStreamAt(size_t index) const { return tv::Stream(GetObjectAt(index)); }

CPdfiumRect CPdfiumArray::GetRect() const {
  if (elements_.size() < 4) return CPdfiumRect();
  return CPdfiumRect::FromPdfArray(GetNumberAt(0), GetNumberAt(1), GetNumberAt(2), GetNumberAt(3));
}

CPdfiumMatrix CPdfiumArray::GetMatrix() const {
  if (elements_.size() < 6) return CPdfiumMatrix();
  return CPdfiumMatrix(GetNumberAt(0), GetNumberAt(1), GetNumberAt(2), GetNumberAt(3), GetNumberAt(4),
                       GetNumberAt(5));
}

CPdfiumObject* CPdfiumArray::Append(CPdfiumObject* value, CPdfiumObjectList* list) {
  return Store(elements_.size(), false, value, list);
}

CPdfiumObject* CPdfiumArray::InsertAt(size_t index, CPdfiumObject* value, CPdfiumObjectList* list) {
  return Store(index, false, value, list);
}

CPdfiumObject* CPdfiumArray::SetAt(size_t index, CPdfiumObject* value, CPdfiumObjectList* list) {
  return Store(index, true, value, list);
}

CPdfiumObject* CPdfiumArray::Store(size_t index, bool replace, CPdfiumObject* value, CPdfiumObjectList* list) {
  if (!value) return nullptr;
  if (replace ? index >= elements_.size() : index > elements_.size()) return nullptr;
  if (replace && IsSameStored(elements_[index].get(), value, list)) return elements_[index].get();
  std::unique_ptr<CPdfiumObject> stored = PrepareStored(this, value, list);
  if (!stored) return nullptr;
  CPdfiumObject* raw = stored.get();
  Adopt(this, raw);
  if (replace) {
    elements_[index] = std::move(stored);
  } else {
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(stored));
  }
  MarkModified();
  return raw;
}

CPdfiumObject* CPdfiumArray::MakeIndirectAt(size_t index, CPdfiumObjectList* list) {
  return index < elements_.size() ? MoveIntoList(this, elements_[index], list) : nullptr;
}

void CPdfiumArray::AppendParsed(std::unique_ptr<CPdfiumObject> element) {
  Adopt(this, element.get());
  elements_.push_back(std::move(element));
}

bool CPdfiumArray::RemoveAt(size_t index) {
  if (index >= elements_.size()) return false;
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
  MarkModified();
  return true;
}

void CPdfiumArray::Clear() {
  if (elements_.empty()) return;
  elements_.clear();
  MarkModified();
}

std::unique_ptr<CPdfiumObject> CPdfiumArray::Clone() const {
  auto copy = std::make_unique<CPdfiumArray>();
  copy->elements_.reserve(elements_.size());
  for (const auto& element : elements_) {
    std::unique_ptr<CPdfiumObject> child = element->Clone();
    if (!child) return nullptr;
    Adopt(copy.get(), child.get());
    copy->elements_.push_back(std::move(child));
  }
  return copy;
}
