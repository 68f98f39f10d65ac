#pragma once

// A read-only list handed out by the library (or passed in by a host) and
// its two-way cursor. Items are 64-bit: a value, or for lists of objects an
// interface pointer, which GetCurrent hands out with a reference added.
// Hosts call the operations by position, so the slot order is fixed.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfListIterator : public IPdfUnknown {
 public:
  // Slot 5. A cursor that has not started goes to the first item; one that
  // has steps forward. True while it stands on an item.
  virtual bool MoveNext() = 0;
  // Slot 6. Steps back; true while it stands on an item, false (and back
  // to not started) when it leaves the first one.
  virtual bool MovePrevious() = 0;
  // Slot 7. The current item; 0 when the cursor stands on none.
  virtual uint64_t GetCurrent() = 0;
  // Slot 8. True when `other` is one of the library's cursors of the same
  // kind standing at the same place.
  virtual bool IsSamePosition(IPdfListIterator* other) = 0;
  // Slot 9. Moves to where `other` stands; false for a foreign cursor.
  virtual bool SetPosition(IPdfListIterator* other) = 0;
  // Slot 10. A new cursor in the same state; null when out of memory.
  virtual IPdfListIterator* Clone() = 0;
};

class IPdfList : public IPdfUnknown {
 public:
  // Slot 5. True when the list has no items.
  virtual bool IsEmpty() = 0;
  // Slot 6. A new cursor before the first item; null when out of memory.
  virtual IPdfListIterator* GetEnumerator() = 0;
  // Slot 7. A new cursor after the last item, for walking backwards with
  // MovePrevious; null when out of memory.
  virtual IPdfListIterator* GetReverseEnumerator() = 0;
  // Slot 8. The item count.
  virtual uint64_t GetCount() = 0;
};

// The interface an item of a list of objects stands for.
template <class Interface>
Interface* PdfListObject(uint64_t item) {
  return reinterpret_cast<Interface*>(static_cast<uintptr_t>(item));
}
