#pragma once

// The fonts of a form's default resources (AcroForm DR Font) as the form
// object hands them out: each entry is a font with its resource name (for
// example "Helv"), and a read-only list of entries with its two-way
// enumerator. Entries and lists never change after they are made; an
// enumerator is valid only while its list is alive. Hosts call the
// operations by position, so the slot order is fixed. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfFontObject;

class IPdfFormFont : public IPdfUnknown {
 public:
  // Slot 5. The entry's font as a font object; null without error when the
  // entry holds no font, null with 0x8007000e when out of memory.
  virtual IPdfFontObject* GetFont() = 0;
  // Slot 6. A new string with the resource name (empty when the entry has
  // none); null with 0x8007000e when out of memory.
  virtual IPdfByteString* GetNameTag() = 0;
};

class IPdfFormFontEnumerator : public IPdfUnknown {
 public:
  // Slot 5. Not started: to the first entry; else one on. True on an entry.
  virtual bool MoveNext() = 0;
  // Slot 6. One back; false (and back to not started) when leaving the first.
  virtual bool MovePrevious() = 0;
  // Slot 7. The entry with a reference added; null off an entry.
  virtual IPdfFormFont* GetCurrent() = 0;
  // Slot 8. True when `other` stands at the same place of the same list.
  virtual bool IsSamePosition(IPdfFormFontEnumerator* other) = 0;
  // Slot 9. Takes over the place of `other`, an enumerator of the same list.
  virtual bool SetPosition(IPdfFormFontEnumerator* other) = 0;
  // Slot 10. A new enumerator in the same state; null when out of memory.
  virtual IPdfFormFontEnumerator* Clone() = 0;
};

class IPdfFormFontList : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                                    // slot 5
  virtual IPdfFormFontEnumerator* CreateEnumerator() = 0;       // slot 6: before the first
  virtual IPdfFormFontEnumerator* CreateEnumeratorAtEnd() = 0;  // slot 7: after the last
  virtual uint64_t GetCount() = 0;                               // slot 8
};
