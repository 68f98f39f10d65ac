#pragma once

// A PDF dictionary as a map from names to typed values (pdf_value.h), with
// an enumerator. Dictionaries read out of dictionaries and arrays come as
// dictionary objects; wherever a dictionary value is written, a host's own
// implementation of the interface is accepted too. Names are byte strings
// with a length; kPdfLengthToNul measures them. Hosts call the operations
// by position, so the slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"
#include "pdf_value.h"

// A cursor over a dictionary's entries in the dictionary's own order.
class IPdfDictionaryEnumerator : public IPdfUnknown {
 public:
  // Slot 5. Steps to the next entry; false at the end (a further call after
  // that sets 0x80131509).
  virtual bool MoveNext() = 0;
  // Slot 6. The current entry: `name` (may be null) receives a new string
  // of its key, `value` (may be null) its value as stored (an indirect
  // value reports kPdfValueReference). Returns the value's type.
  virtual uint32_t GetCurrent(IPdfByteString** name, PdfValue* value) = 0;
  // Slot 7. True when `other` stands where this one does.
  virtual bool IsSamePosition(IPdfDictionaryEnumerator* other) = 0;
  // Slot 8. Moves to where `other` stands; false with 0x80070057 for a
  // cursor that is not the library's.
  virtual bool SetPosition(IPdfDictionaryEnumerator* other) = 0;
  // Slot 9. A new cursor in the same state, moving on its own.
  virtual IPdfDictionaryEnumerator* Clone() = 0;
};

class IPdfDictionary : public IPdfUnknown {
 public:
  // Slot 5. True when the dictionary has no entries.
  virtual bool IsEmpty() = 0;
  // Slot 6. A new cursor before the first entry.
  virtual IPdfDictionaryEnumerator* GetEnumerator() = 0;
  // Slot 7. The entry count.
  virtual int32_t GetCount() = 0;
  // Slot 8. The value under `name`, references followed; its type, 0 when
  // absent. `value` (may be null) receives it.
  virtual uint32_t Lookup(const char* name, uint32_t length, PdfValue* value) = 0;
  // Slot 9. Stores a value under `name`: false with 0x80070057 for a null
  // name or a value that cannot be written. Storing a null value removes
  // the entry.
  virtual bool Set(const char* name, uint32_t length, uint32_t type, PdfValuePayload payload) = 0;
  // Slot 10. Removes the entry under `name`; true whether or not it was
  // there.
  virtual bool Remove(const char* name, uint32_t length) = 0;
};
