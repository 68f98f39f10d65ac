#pragma once

// A reference-counted list of interface pointers and its bidirectional
// enumerator, in which pages and other objects hand out lists. Hosts call
// the operations by position. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfObjectEnumerator;

class IPdfObjectCollection : public IPdfUnknown {
 public:
  // Slot 5. True when the list holds nothing.
  virtual bool IsEmpty() = 0;
  // Slot 6. A new enumerator before the first element (MoveNext reaches
  // it); null when memory runs out.
  virtual IPdfObjectEnumerator* GetEnumerator() = 0;
  // Slot 7. A new enumerator after the last element (MovePrevious
  // reaches it).
  virtual IPdfObjectEnumerator* GetReverseEnumerator() = 0;
  // Slot 8. The number of elements.
  virtual int32_t GetCount() = 0;
};

// The enumerator does not keep its collection alive.
class IPdfObjectEnumerator : public IPdfUnknown {
 public:
  // Slot 5. Steps forward; false past the last element.
  virtual bool MoveNext() = 0;
  // Slot 6. Steps back; false before the first element.
  virtual bool MovePrevious() = 0;
  // Slot 7. The element at the position with a reference added; null off
  // the elements.
  virtual IPdfUnknown* GetCurrent() = 0;
  // Slot 8. True when `other` enumerates the same list and stands at the
  // same position.
  virtual bool IsSamePosition(IPdfObjectEnumerator* other) = 0;
  // Slot 9. Takes the position of `other` (an enumerator of the same list).
  virtual bool SetPosition(IPdfObjectEnumerator* other) = 0;
  // Slot 10. A new enumerator at the same position.
  virtual IPdfObjectEnumerator* Clone() = 0;
};
