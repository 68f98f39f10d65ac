#pragma once

// The reference-counted byte stream that hosts implement and the library's
// own file and memory streams implement too. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

// Seek origins of IPdfStream (those of the C runtime).
enum PdfStreamOrigin : int32_t {
  kPdfSeekStart = 0,
  kPdfSeekCurrent = 1,
  kPdfSeekEnd = 2,
};

class IPdfStream : public IPdfUnknown {
 public:
  // Slot 5. Whether the stream can be read.
  virtual bool IsReadable() = 0;
  // Slot 6. Whether the stream can be written.
  virtual bool IsWritable() = 0;
  // Slot 7. Writes buffered bytes out; false on failure.
  virtual bool Flush() = 0;
  // Slot 8. Size in bytes; -1 when it cannot be told.
  virtual int64_t GetSize() = 0;
  // Slot 9. Changes the size; false when refused.
  virtual bool SetSize(int64_t size) = 0;
  // Slot 10. Reads up to `count` bytes; returns the count read (all bits set
  // on failure for some streams: callers treat that as an error).
  virtual uint64_t Read(void* buffer, uint64_t count) = 0;
  // Slot 11. Moves the position (PdfStreamOrigin); returns the position after
  // the move, which callers compare with the one they asked for; -1 on failure.
  virtual int64_t Seek(int64_t offset, int32_t origin) = 0;
  // Slot 12. The position; -1 on failure.
  virtual int64_t GetPosition() = 0;
  // Slot 13. Writes `count` bytes; returns the count written (all bits set on
  // failure for some streams).
  virtual uint64_t Write(const void* buffer, uint64_t count) = 0;
};
