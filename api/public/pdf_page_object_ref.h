#pragma once

// A position in a page-object list: before the first element, on an
// element or after the last. A position does not keep its element alive:
// after the element is removed through another position the host must not
// use it. Header-only: hosts include it.

#include <cstdint>

#include "pdf_page_object_main.h"
#include "pdf_unknown.h"

class IPdfPageObjectRef : public IPdfUnknown {
 public:
  // Slot 5. Before the first: onto the first element; on an element: onto
  // the next one. False when there is none (the position is then after the
  // last); false with 0x80131509 after the last. Clears the last error.
  virtual bool MoveNext() = 0;
  // Slot 6. The same backwards; false with 0x80131509 before the first.
  virtual bool MovePrev() = 0;
  // Slot 7. The element as a page object of its kind (not owning it); null
  // with 0x80131509 when the position stands on no element.
  virtual IPdfPageObjectMain* GetObject() = 0;
  // Slot 8. True when both stand on the same element, or on none in the
  // same state; false with 0x80070057 for null.
  virtual bool IsSamePosition(IPdfPageObjectRef* other) = 0;
  // Slot 9. Takes the other position's list, state and element; false with
  // 0x80070057 for null or a foreign object.
  virtual bool Assign(IPdfPageObjectRef* other) = 0;
  // Slot 10. A new position standing where this one stands.
  virtual IPdfPageObjectRef* Clone() = 0;
};
