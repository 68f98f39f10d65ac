#pragma once

// IPdfBuffer: a reference-counted block of bytes handed out by the library
// (stream data, serialised objects). Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfBuffer : public IPdfUnknown {
 public:
  // Slot 5. The bytes; null with 0x80004003 when the object holds none.
  virtual const uint8_t* GetData() = 0;
  // Slot 6. The byte count; 0 with 0x80004003 when the object holds none.
  virtual int32_t GetSize() = 0;
};
