/*
 * Builds key names from plain text and stores values into one dictionary entry; assignment tests
 * for an empty value before it touches the dictionary, so that error leaves the entry unchanged.
 */
#include "pdf/writer/dict_entry_ref.h"

#include "pdf/writer/writer_errors.h"

CDictEntryRef::CDictEntryRef(const CWriterObject& dictionary, const char* key)
    : dictionary_(dictionary), key_(CWriterObject::NewName(key)) {}

CDictEntryRef::CDictEntryRef(const CWriterObject& dictionary, const std::string& key)
    : dictionary_(dictionary), key_(CWriterObject::NewName(key)) {}

CDictEntryRef& CDictEntryRef::operator=(const CWriterObject& value) {
  if (!value.HasObject()) ThrowWriterError(writer_errors::kEmptyObject);
  if (!dictionary_.SetDictElementByName(key_, value)) ThrowWriterError(writer_errors::kBadException);
  return *this;
}
