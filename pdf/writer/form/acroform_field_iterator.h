#pragma once

// CAcroFormFieldIterator: walks the children of one field-tree node (the
// "Kids" or "Fields" array) element by element, as stored. The default
// iterator is the end; an iterator over a node without children equals it
// at once. Equality compares the current children only.

#include <cstdint>

#include "pdf/writer/writer_object.h"

class CAcroFormFieldIterator {
 public:
  CAcroFormFieldIterator() = default;
  explicit CAcroFormFieldIterator(const CWriterObject& node);

  const CWriterObject& operator*() const { return current_; }
  const CWriterObject& GetCurrent() const { return current_; }
  // Fetches the next child into the current one (empty at the end).
  void Next();
  // Advances; "fields iterator not incrementable" at the end, which leaves
  // the iterator unchanged.
  CAcroFormFieldIterator& Increment();
  CAcroFormFieldIterator& operator++() { return Increment(); }
  CAcroFormFieldIterator operator++(int);
  bool Equals(const CAcroFormFieldIterator& other) const;
  bool operator==(const CAcroFormFieldIterator& other) const { return Equals(other); }

 private:
  uint64_t index_ = 0;
  CWriterObject array_;
  CWriterObject current_;
};
