#pragma once

// CArrayEntryRef: one element of an array as an assignable place. It
// shares the array's holder and keeps the index; reading gives the element
// as stored, assigning stores through the strict store.

#include <cstdint>

#include "pdf/writer/writer_object.h"

class CArrayEntryRef {
 public:
  CArrayEntryRef(const CWriterObject& array, uint64_t index) : array_(array), index_(index) {}

  // The element as stored; "out of range" past the end.
  CWriterObject Get() const;
  // Replaces the element: "empty object" for a value without object, "out
  // of range" past the end, "bad exception" when the store is refused.
  CArrayEntryRef& operator=(const CWriterObject& value);

  const CWriterObject& GetArray() const { return array_; }
  uint64_t GetIndex() const { return index_; }

 private:
  CWriterObject array_;
  uint64_t index_;
};
