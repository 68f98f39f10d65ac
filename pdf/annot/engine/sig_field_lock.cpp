/*
 * Finds, creates and edits the Lock dictionary of a signature field. A handle points at a lock
 * that is already there, at a new indirect object, or at a detached dictionary it keeps alive
 * itself; the getters and setters then work on `dict` alike in all three cases.
 */
#include "pdf/annot/engine/sig_field_lock.h"

#include "pdf/annot/engine/form_field_record.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// A new lock starts with the action All, which needs no Fields list to be complete.
void FillNewLock(CPdfiumDictionary* dict) {
  dict->SetNewFor<CPdfiumName>("Type", CPdfiumByteString("SigFieldLock"));
  dict->SetNewFor<CPdfiumName>("Action", CPdfiumByteString("All"));
}

}  // namespace

// An existing lock is taken as it is, without defaults. Otherwise a new one goes into `objects`,
// or stays detached when there is no list.
void InitSigFieldLock(CSigFieldLockRecord& handle, CPdfiumDictionary* lock, CPdfiumObjectList* objects) {
  handle.detached.reset();
  if (lock) {
    handle.dict = lock;
    return;
  }
  if (objects) {
    handle.dict = objects->NewIndirect<CPdfiumDictionary>();
    if (handle.dict) FillNewLock(handle.dict);
    return;
  }
  // Shared ownership lets copies of the handle use the same detached dictionary, which lives until
  // the last copy is gone.
  handle.detached = std::make_shared<CPdfiumDictionary>();
  FillNewLock(handle.detached.get());
  handle.dict = handle.detached.get();
}

// This getter can write: with `objects` given and no Lock entry, it creates a lock and links it to
// the field. Use HasSigFieldLock to ask without changing the document.
CSigFieldLockRecord GetSigFieldLock(const CFormFieldRecord* field, CPdfiumObjectList* objects) {
  CSigFieldLockRecord handle;
  CPdfiumDictionary* fieldDict = field ? field->GetFieldDict() : nullptr;
  if (!fieldDict) {
    // Without a field dictionary `objects` is withheld, so no indirect object is created that
    // nothing would refer to.
    InitSigFieldLock(handle, nullptr, nullptr);
    return handle;
  }
  InitSigFieldLock(handle, fieldDict->GetDictFor("Lock"), objects);
  // A detached lock has object number 0 and is not linked, so edits to it do not reach the field.
  if (!fieldDict->KeyExist("Lock") && handle.dict && handle.dict->GetObjNum()) {
    fieldDict->SetFor("Lock", handle.dict, objects);
  }
  return handle;
}

bool HasSigFieldLock(const CFormFieldRecord* field) {
  const CPdfiumDictionary* fieldDict = field ? field->GetFieldDict() : nullptr;
  return fieldDict && fieldDict->KeyExist("Lock");
}

void RemoveSigFieldLock(const CFormFieldRecord* field) {
  if (CPdfiumDictionary* fieldDict = field ? field->GetFieldDict() : nullptr) fieldDict->RemoveFor("Lock");
}

CPdfiumByteString GetLockAction(const CSigFieldLockRecord& handle) {
  return handle.dict ? handle.dict->GetNameFor("Action") : CPdfiumByteString();
}

void SetLockAction(const CSigFieldLockRecord& handle, const CPdfiumByteString& action) {
  if (handle.dict) handle.dict->SetNewFor<CPdfiumName>("Action", action);
}

// Appends to `out` without clearing it, and skips elements that resolve to nothing, so positions
// may differ from those in the array.
void GetLockFields(const CSigFieldLockRecord& handle, std::vector<CPdfiumWideString>* out) {
  const CPdfiumArray* fields = handle.dict ? handle.dict->GetArrayFor("Fields") : nullptr;
  for (size_t i = 0; fields && i < fields->GetCount(); ++i) {
    if (!fields->GetDirectObjectAt(i)) continue;
    out->push_back(fields->GetUnicodeTextAt(i));
  }
}

// Replaces the whole list; an empty vector writes an empty array and does not remove Fields.
void SetLockFields(const CSigFieldLockRecord& handle, const std::vector<CPdfiumWideString>& fields) {
  if (!handle.dict) return;
  auto array = std::make_unique<CPdfiumArray>();
  for (const CPdfiumWideString& name : fields) array->Append(CPdfiumString::FromUnicodeText(name.ToStdWString()));
  handle.dict->SetFor("Fields", std::move(array));
}
