#pragma once

// A reference-counted block of bytes the library hands out (a serialised
// page dictionary and the like). Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfBuffer : public IPdfUnknown {
 public:
  // Slot 5. The first byte; may be null for an empty buffer.
  virtual const uint8_t* GetData() = 0;
  // Slot 6. The count of bytes.
  virtual uint64_t GetSize() = 0;
};
