/*
 * Reads or replaces one array element, testing the 64-bit index against the current count on each
 * access, before the cast to 32 bits could wrap it.
 */
#include "pdf/writer/array_entry_ref.h"

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/writer_errors.h"

CWriterObject CArrayEntryRef::Get() const { return ArrayAtChecked(array_, index_); }

CArrayEntryRef& CArrayEntryRef::operator=(const CWriterObject& value) {
  if (!value.HasObject()) ThrowWriterError(writer_errors::kEmptyObject);
  if (index_ >= array_.GetArrayCount()) ThrowWriterError(writer_errors::kOutOfRange);
  if (!array_.SetArrayElement(static_cast<uint32_t>(index_), value)) {
    ThrowWriterError(writer_errors::kBadException);
  }
  return *this;
}
