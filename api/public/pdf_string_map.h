#pragma once

// A read-only map of byte-string keys to values (IPdfForm::GetFieldValues
// gives field names and values, both as UTF-8 byte strings), kept in the
// order the entries were added, and its cursor. A value has a kind; kinds
// 4 to 7 are objects, handed out with a reference added (the form's map
// stores only kind 4, an IPdfByteString). Hosts call the operations by
// position, so the slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

// The value kind of IPdfByteString values.
inline constexpr int32_t kPdfStringMapByteString = 4;

class IPdfStringMapEnumerator : public IPdfUnknown {
 public:
  // Slot 5. The first call goes to the first entry; false at the end.
  virtual bool MoveNext() = 0;
  // Slot 6. The current entry's key and value (either out pointer may be
  // null), each with a reference added; its value kind, 0 off an entry.
  virtual int32_t GetCurrent(IPdfByteString** key, IPdfUnknown** value) = 0;
  virtual bool IsSamePosition(IPdfStringMapEnumerator* other) = 0;  // slot 7
  virtual bool SetPosition(IPdfStringMapEnumerator* other) = 0;     // slot 8
  virtual IPdfStringMapEnumerator* Clone() = 0;                     // slot 9
};

class IPdfStringMap : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                              // slot 5
  virtual IPdfStringMapEnumerator* CreateEnumerator() = 0;  // slot 6: before the first entry
  virtual uint64_t GetCount() = 0;                          // slot 7
  // Slot 8. The first entry whose key is `key` or has its bytes: its
  // value kind (0 when none matches), and with `value` given its value
  // with a reference added.
  virtual int32_t Lookup(IPdfByteString* key, IPdfUnknown** value) = 0;
};
