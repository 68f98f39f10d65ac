#pragma once

// A PDF array as an indexed list of typed values (pdf_value.h). Arrays read
// out of dictionaries and arrays come as array objects; wherever an array
// value is written, a host's own implementation of the interface is
// accepted too. Hosts call the operations by position, so the slot order is
// fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"
#include "pdf_value.h"

class IPdfArray : public IPdfUnknown {
 public:
  // Slot 5. True when the array has no elements.
  virtual bool IsEmpty() = 0;
  // Slot 6. The element count.
  virtual uint32_t GetCount() = 0;
  // Slot 7. The element at `index`, references followed; 0 with 0x80131508
  // when there is none. `payload` (may be null) receives the value.
  virtual uint32_t GetAt(int32_t index, PdfValuePayload* payload) = 0;
  // Slot 8. Replaces the element at `index`: false with 0x80131508 outside
  // the array, with 0x80070057 for a value that cannot be written.
  virtual bool SetAt(int32_t index, uint32_t type, PdfValuePayload payload) = 0;
  // Slot 9. Inserts before `index` (0 to the count): false with 0x80070057
  // for a value that cannot be written, with 0x80131508 outside that range.
  virtual bool InsertAt(int32_t index, uint32_t type, PdfValuePayload payload) = 0;
  // Slot 10. Removes the element at `index`; false when there is none.
  virtual bool RemoveAt(int32_t index) = 0;
};
