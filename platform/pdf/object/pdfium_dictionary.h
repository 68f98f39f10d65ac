#pragma once

// CPdfiumDictionary: a PDF dictionary (kind 6). Entries keep the order in
// which their keys were first stored; storing under an existing key keeps
// its position. Positions (0 to GetCount() - 1) enumerate the entries in
// that order; removing the entry at a position leaves the position naming
// the entry that followed it.
//
// Stores follow the platform's store rule: a value with an object number is
// stored as a new reference {the given list, its number}; a direct value is
// adopted; a replaced or removed value is destroyed; storing the value
// already there changes nothing; storing null (nullptr, or a direct null
// object, which is destroyed) removes the key; any other change marks the
// root modified.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/object/pdfium_object.h"

class CPdfiumSyntaxParser;

class CPdfiumDictionary final : public CPdfiumObject {
 public:
  CPdfiumDictionary() : CPdfiumObject(PdfiumObjectKind::kDictionary) {}
  ~CPdfiumDictionary() override;

  // A shared empty dictionary for reading through a possibly null
  // dictionary pointer: every getter on it gives the empty value.
  static const CPdfiumDictionary& Empty();

  size_t GetCount() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }
  bool KeyExist(std::string_view key) const { return Find(key) != npos; }

  // Entry at a position (below GetCount()): its key and its value as stored.
  const CPdfiumByteString& GetKeyAt(size_t position) const { return entries_[position].key; }
  CPdfiumObject* GetValueAt(size_t position) const { return entries_[position].value.get(); }
  // The keys in order.
  std::vector<CPdfiumByteString> GetKeys() const;

  // The value as stored (a reference stays a reference); null when absent.
  CPdfiumObject* GetObjectFor(std::string_view key) const;
  // The value with references followed; null when absent or unresolvable.
  CPdfiumObject* GetDirectObjectFor(std::string_view key) const;

  // Typed getters: the resolved value, or the empty value (0, false, empty
  // text, null) when the key is absent or holds another kind. Booleans are
  // read only when stored directly.
  int32_t GetIntegerFor(std::string_view key, int32_t fallback = 0) const;
  float GetNumberFor(std::string_view key, float fallback = 0.0f) const;
  bool GetBooleanFor(std::string_view key, bool fallback = false) const;
  CPdfiumByteString GetStringFor(std::string_view key) const;
  CPdfiumWideString GetUnicodeTextFor(std::string_view key) const;
  CPdfiumByteString GetNameFor(std::string_view key) const;
  CPdfiumArray* GetArrayFor(std::string_view key) const;
  // A dictionary, or the dictionary of a stream.
  CPdfiumDictionary* GetDictFor(std::string_view key) const;
  CPdfiumStream* GetStreamFor(std::string_view key) const;
  // An array of numbers read as a rectangle or matrix (see CPdfiumArray);
  // all zeros, or the identity, when absent.
  CPdfiumRect GetRectFor(std::string_view key) const;
  CPdfiumMatrix GetMatrixFor(std::string_view key) const;

  // Stores by the store rule; returns the value now stored (the adopted
  // value or the new reference), or null when nothing is stored: the key
  // was removed, or a direct value cannot be adopted (it has a parent, or
  // this dictionary lies inside it), in which case the caller keeps it.
  CPdfiumObject* SetFor(std::string_view key, CPdfiumObject* value, CPdfiumObjectList* list = nullptr);
  // The same with an owned value, which is moved from only when it is
  // taken (adopted, or destroyed as a null); otherwise the caller still
  // holds it.
  template <typename T>
  CPdfiumObject* SetFor(std::string_view key, std::unique_ptr<T>&& value) {
    CPdfiumObject* owned = value.get();
    bool removes = owned && owned->IsNull() && owned->IsDirect() && !owned->GetParent();
    CPdfiumObject* stored = SetFor(key, owned, nullptr);
    if (removes) value.release();
    return TakeIfStored(value, stored);
  }
  // Makes a new object and stores it under `key`.
  template <typename T, typename... Args>
  T* SetNewFor(std::string_view key, Args&&... args) {
    return static_cast<T*>(SetFor(key, std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Stores a new array for a rectangle or matrix.
  void SetRectFor(std::string_view key, const CPdfiumRect& rect);
  void SetMatrixFor(std::string_view key, const CPdfiumMatrix& matrix);

  // Makes the direct value under `key` an indirect object of `list` (the
  // same object, not a copy, so that pointers to it stay good) and stores a
  // reference to it in its place. Answers the object; null, with nothing
  // changed, when the key is absent, its value is indirect or a reference,
  // or no number is left.
  CPdfiumObject* MakeIndirectFor(std::string_view key, CPdfiumObjectList* list);

  // Removes (and destroys) the value under `key`; false when absent.
  bool RemoveFor(std::string_view key);
  // Removes the entry at `position`, which then names the next entry;
  // false past the end.
  bool RemoveAt(size_t position);
  // Removes every entry.
  void Clear();

  std::unique_ptr<CPdfiumObject> Clone() const override;

 private:
  friend class CPdfiumSyntaxParser;
  // Stores a freshly parsed value (direct, free-standing) without touching
  // the modified flag; a repeated key keeps its place and the last value.
  void SetParsed(CPdfiumByteString key, std::unique_ptr<CPdfiumObject> value);

  struct Entry {
    CPdfiumByteString key;
    std::unique_ptr<CPdfiumObject> value;
  };
  static constexpr size_t npos = static_cast<size_t>(-1);
  // Above this many entries, lookups go through a hash index.
  static constexpr size_t kIndexThreshold = 16;

  size_t Find(std::string_view key) const;
  void RemoveEntry(size_t position);

  std::vector<Entry> entries_;
  // Key to position, built on demand for large dictionaries; cleared when
  // positions shift.
  mutable std::unordered_map<std::string_view, size_t> index_;
};

// The dictionary, or the shared empty one for null.
inline const CPdfiumDictionary& PdfiumDictOrEmpty(const CPdfiumDictionary* dict) {
  return dict ? *dict : CPdfiumDictionary::Empty();
}
