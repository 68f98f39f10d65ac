#pragma once

// IPdfiumFileWrite: output of the PDF platform's writers. WriteBlock
// appends; WriteBlockAt writes at an offset (patching or sparse output).

#include <cstddef>
#include <cstdint>
#include <memory>

class IPdfiumFileWrite {
 public:
  virtual ~IPdfiumFileWrite() = default;

  // Destroys the writer; the platform calls this instead of delete.
  virtual void Release() { delete this; }
  // Appends `size` bytes at the end; false when not all were written.
  virtual bool WriteBlock(const void* data, size_t size) { return WriteBlockAt(data, GetSize(), size); }
  // Current size in bytes (the offset of the next appended byte).
  virtual int64_t GetSize() = 0;
  // Pushes buffered bytes out; false on failure.
  virtual bool Flush() = 0;
  // Writes `size` bytes at `offset`, extending the output when needed (a
  // gap reads as zeros); false on failure or a negative offset.
  virtual bool WriteBlockAt(const void* data, int64_t offset, size_t size) = 0;
};

// Calls Release, for std::unique_ptr.
struct PdfiumFileWriteReleaser {
  void operator()(IPdfiumFileWrite* writer) const {
    if (writer) writer->Release();
  }
};
using PdfiumFileWritePtr = std::unique_ptr<IPdfiumFileWrite, PdfiumFileWriteReleaser>;
