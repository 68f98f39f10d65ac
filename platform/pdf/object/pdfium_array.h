#pragma once

// CPdfiumArray: a PDF array (kind 5). It owns its elements, which are all
// direct (an indirect value is stored as a reference to it).
//
// Stores follow the platform's store rule: a value with an object number is
// stored as a new reference {the given list, its number} and stays where it
// is; a direct value is adopted; a replaced or removed element is
// destroyed; storing the element already there changes nothing; any other
// change marks the root modified. Arrays keep null objects.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/object/pdfium_object.h"

class CPdfiumSyntaxParser;

class CPdfiumArray final : public CPdfiumObject {
 public:
  CPdfiumArray() : CPdfiumObject(PdfiumObjectKind::kArray) {}
  ~CPdfiumArray() override;

  // A new array [left bottom right top] of reals.
  static std::unique_ptr<CPdfiumArray> FromRect(const CPdfiumRect& rect);
  // A new array [a b c d e f] of reals.
  static std::unique_ptr<CPdfiumArray> FromMatrix(const CPdfiumMatrix& matrix);

  // A shared empty array for reading through a possibly null array
  // pointer: every getter on it gives the empty value.
  static const CPdfiumArray& Empty();

  size_t GetCount() const { return elements_.size(); }
  bool IsEmpty() const { return elements_.empty(); }

  // The element as stored (a reference stays a reference); null past the end.
  CPdfiumObject* GetObjectAt(size_t index) const;
  // The element with references followed; null past the end or when it
  // does not resolve.
  CPdfiumObject* GetDirectObjectAt(size_t index) const;

  // Typed getters: the resolved element's value, or the empty value (0,
  // false, empty text, null) past the end or for another kind. Booleans
  // are read only when stored directly.
  int32_t GetIntegerAt(size_t index, int32_t fallback = 0) const;
  float GetNumberAt(size_t index, float fallback = 0.0f) const;
  bool GetBooleanAt(size_t index, bool fallback = false) const;
  CPdfiumByteString GetStringAt(size_t index) const;
  CPdfiumWideString GetUnicodeTextAt(size_t index) const;
  CPdfiumByteString GetNameAt(size_t index) const;
  CPdfiumArray* GetArrayAt(size_t index) const;
  // A dictionary, or the dictionary of a stream.
  CPdfiumDictionary* GetDictAt(size_t index) const;
  CPdfiumStream* GetStreamAt(size_t index) const;

  // The first four numbers as [left bottom right top]; an all-zero
  // rectangle when there are fewer than four elements.
  CPdfiumRect GetRect() const;
  // The first six numbers as [a b c d e f]; the identity when there are
  // fewer than six elements.
  CPdfiumMatrix GetMatrix() const;

  // Stores by the store rule. Each returns the element now stored (the
  // adopted value or the new reference), or null when nothing was stored:
  // a null value, an index out of range, or a direct value that cannot be
  // adopted (it has a parent, or this array lies inside it); the caller
  // then keeps ownership.
  CPdfiumObject* Append(CPdfiumObject* value, CPdfiumObjectList* list = nullptr);
  // Inserts before `index` (0 to GetCount()).
  CPdfiumObject* InsertAt(size_t index, CPdfiumObject* value, CPdfiumObjectList* list = nullptr);
  // Replaces the element at `index` (below GetCount()).
  CPdfiumObject* SetAt(size_t index, CPdfiumObject* value, CPdfiumObjectList* list = nullptr);
  // The same with an owned value, which is moved from only when it is
  // stored (otherwise the caller still holds it).
  template <typename T>
  CPdfiumObject* Append(std::unique_ptr<T>&& value) {
    return TakeIfStored(value, Append(static_cast<CPdfiumObject*>(value.get()), nullptr));
  }
  template <typename T>
  CPdfiumObject* InsertAt(size_t index, std::unique_ptr<T>&& value) {
    return TakeIfStored(value, InsertAt(index, static_cast<CPdfiumObject*>(value.get()), nullptr));
  }
  template <typename T>
  CPdfiumObject* SetAt(size_t index, std::unique_ptr<T>&& value) {
    return TakeIfStored(value, SetAt(index, static_cast<CPdfiumObject*>(value.get()), nullptr));
  }
  // Makes a new object and appends it.
  template <typename T, typename... Args>
  T* AppendNew(Args&&... args) {
    return static_cast<T*>(Append(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // Makes the direct element at `index` an indirect object of `list` (the
  // same object, not a copy, so that pointers to it stay good) and stores a
  // reference to it in its place. Answers the object; null, with nothing
  // changed, past the end, for an indirect element or a reference, or when
  // no number is left.
  CPdfiumObject* MakeIndirectAt(size_t index, CPdfiumObjectList* list);

  // Removes (and destroys) the element at `index`; false past the end.
  bool RemoveAt(size_t index);
  // Removes every element.
  void Clear();

  std::unique_ptr<CPdfiumObject> Clone() const override;

 private:
  friend class CPdfiumSyntaxParser;
  // Appends a freshly parsed element (direct, free-standing) without
  // touching the modified flag.
  void AppendParsed(std::unique_ptr<CPdfiumObject> element);
  CPdfiumObject* Store(size_t index, bool replace, CPdfiumObject* value, CPdfiumObjectList* list);

  std::vector<std::unique_ptr<CPdfiumObject>> elements_;
};

// The array, or the shared empty one for null.
inline const CPdfiumArray& PdfiumArrayOrEmpty(const CPdfiumArray* array) {
  return array ? *array : CPdfiumArray::Empty();
}
