#pragma once

// String objects: how text crosses the public boundary. As arguments, a null
// object, a null character pointer or a length of 0 stand for the empty text;
// where an operation says so, a length of kPdfLengthToNul means the text runs
// to its terminating NUL. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

// Length value that asks the receiver to measure a NUL-terminated text.
inline constexpr uint32_t kPdfLengthToNul = 0xFFFFFFFF;

// A reference-counted narrow (UTF-8) string.
class IPdfByteString : public IPdfUnknown {
 public:
  // Slot 5. The characters; never null for library-made objects.
  virtual const char* GetString() = 0;
  // Slot 6. The count of characters.
  virtual uint32_t GetLength() = 0;
};

// A reference-counted wide (UTF-32) string.
class IPdfWideString : public IPdfUnknown {
 public:
  // Slot 5. The characters; never null for library-made objects.
  virtual const wchar_t* GetString() = 0;
  // Slot 6. The count of characters.
  virtual uint32_t GetLength() = 0;
};
