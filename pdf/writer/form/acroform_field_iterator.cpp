/*
 * Steps through a node's children by keeping the child array, the current child and the index of
 * the one to fetch next. The constructor fetches the first child, so an iterator is usable at
 * once.
 */
#include "pdf/writer/form/acroform_field_iterator.h"

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/form/field_tree.h"
#include "pdf/writer/object_equals.h"
#include "pdf/writer/writer_errors.h"

CAcroFormFieldIterator::CAcroFormFieldIterator(const CWriterObject& node) : array_(GetKidsOrFields(node)) { Next(); }

void CAcroFormFieldIterator::Next() {
  // The index runs one ahead of the current child. With two children it is 2 while the second is
  // current, and the next call empties the current child, which marks the end.
  if (index_ < array_.GetArrayCount()) {
    current_ = ArrayAtChecked(array_, index_);
    ++index_;
  } else {
    current_ = CWriterObject();
  }
}

CAcroFormFieldIterator& CAcroFormFieldIterator::Increment() {
  // An empty current child means the end, so the throw comes before any state changes.
  if (!current_.HasObject()) ThrowWriterError(writer_errors::kFieldsIteratorNotIncrementable);
  Next();
  return *this;
}

CAcroFormFieldIterator CAcroFormFieldIterator::operator++(int) {
  CAcroFormFieldIterator copy = *this;
  Increment();
  return copy;
}

bool CAcroFormFieldIterator::Equals(const CAcroFormFieldIterator& other) const {
  return ObjectEquals(current_, other.current_.GetResolvedObject());
}
