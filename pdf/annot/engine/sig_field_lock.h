#pragma once

// CSigFieldLockRecord: a view on the Lock dictionary of a signature field
// (Type SigFieldLock), which names the fields that signing locks. The
// document owns the dictionary; the handle owns nothing.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CFormFieldRecord;
class CPdfiumDictionary;
class CPdfiumObjectList;

struct CSigFieldLockRecord {
  CPdfiumDictionary* dict = nullptr;
  // A dictionary made for a handle without document list, owned by it.
  std::shared_ptr<CPdfiumDictionary> detached;
};

// Takes `lock`; without one makes a dictionary with Type SigFieldLock and
// Action All, registered in `objects` as a new indirect object when given.
void InitSigFieldLock(CSigFieldLockRecord& handle, CPdfiumDictionary* lock, CPdfiumObjectList* objects);
// The field's lock, made and referred to from Lock when missing.
CSigFieldLockRecord GetSigFieldLock(const CFormFieldRecord* field, CPdfiumObjectList* objects);
bool HasSigFieldLock(const CFormFieldRecord* field);
void RemoveSigFieldLock(const CFormFieldRecord* field);

CPdfiumByteString GetLockAction(const CSigFieldLockRecord& handle);
void SetLockAction(const CSigFieldLockRecord& handle, const CPdfiumByteString& action);
// Appends the texts of Fields in array order.
void GetLockFields(const CSigFieldLockRecord& handle, std::vector<CPdfiumWideString>* out);
// Fields becomes an array of the texts (empty list: empty array).
void SetLockFields(const CSigFieldLockRecord& handle, const std::vector<CPdfiumWideString>& fields);
