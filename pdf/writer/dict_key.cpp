/*
 * Reads and writes one dictionary entry through a name object built once, at construction. The
 * text, name and integer setters first make an object and then go through Set(const
 * CWriterObject&), which turns an empty value or a refused store into an exception. Get reports
 * trouble with its dictionary by an empty handle instead.
 */
#include "pdf/writer/dict_key.h"

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/writer_errors.h"
#include "platform/pdf/object/pdfium_object.h"

CDictKey::CDictKey(const CWriterObject& dictionary, std::string_view key, DictKeyKind kind)
    : dictionary_(dictionary), key_(CWriterObject::NewName(key)), kind_(kind) {
  if (!key_.HasObject()) ThrowWriterError(writer_errors::kBadAllocation);
}

CWriterObject CDictKey::Get() const {
  CPdfiumObject* object = dictionary_.GetResolvedObject();
  if (!object || !(object->IsDictionary() || object->IsStream())) return CWriterObject();
  return dictionary_.GetDictElementByName(key_);
}

void CDictKey::Set(const CWriterObject& value) const {
  if (!value.HasObject()) ThrowWriterError(writer_errors::kEmptyObject);
  if (!dictionary_.SetDictElementByName(key_, value)) ThrowWriterError(writer_errors::kBadException);
}

void CDictKey::Set(const char* text) const { Set(MakeStringChecked(text)); }

void CDictKey::SetName(const char* text) const {
  CWriterObject name;
  MakeNameChecked(name, text ? text : "");
  Set(name);
}

void CDictKey::SetInteger(int32_t value) const { Set(MakeIntegerChecked(value)); }

// 0 means present, so a plain truth test would read the answer backwards.
int CDictKey::IsPresent() const { return Get().HasObject() ? 0 : -1; }

void CDictKey::Remove() const { dictionary_.RemoveDictElementByName(key_); }

const char* GetNameOrStringText(const CWriterObject& value) { return value.GetNameText(); }
