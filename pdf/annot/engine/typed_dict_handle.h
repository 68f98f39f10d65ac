#pragma once

// CTypedDictHandle: a move-only handle on one platform dictionary or
// array that destroys it on release when the handle made it. Storing an
// owned object into a dictionary hands it over; storing a borrowed one
// stores a deep copy.

#include <string_view>

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumObject;

class CTypedDictHandle {
 public:
  CTypedDictHandle() = default;
  CTypedDictHandle(CPdfiumObject* object, bool owns) : object_(object), owns_(owns) {}
  ~CTypedDictHandle() { Release(); }
  CTypedDictHandle(CTypedDictHandle&& other) noexcept;
  CTypedDictHandle& operator=(CTypedDictHandle&& other) noexcept;
  CTypedDictHandle(const CTypedDictHandle&) = delete;
  CTypedDictHandle& operator=(const CTypedDictHandle&) = delete;

  CPdfiumObject* Get() const { return object_; }
  bool Owns() const { return owns_; }
  // The object as a dictionary or array; null for another kind.
  CPdfiumDictionary* GetDict() const;
  CPdfiumArray* GetArray() const;
  // Destroys an owned object; the handle is then empty.
  void Release();
  void Swap(CTypedDictHandle& other) noexcept;
  // Stores the object under `key` of `dict`: handed over when owned, a
  // deep copy otherwise. Nothing for an empty handle.
  void StoreInto(CPdfiumDictionary* dict, std::string_view key);

 private:
  CPdfiumObject* object_ = nullptr;
  bool owns_ = false;
};

// A borrowed handle on `object`.
CTypedDictHandle InitDictHandle(CPdfiumObject* object);
// An owned empty array.
CTypedDictHandle NewArrayHandle();
