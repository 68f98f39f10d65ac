#pragma once

// IPdfiumFileRead: random-access input of the PDF platform (a file, a
// memory block, a host stream). Offsets and sizes are 64-bit.

#include <cstddef>
#include <cstdint>
#include <memory>

class IPdfiumFileRead {
 public:
  virtual ~IPdfiumFileRead() = default;

  // Destroys the reader; the platform calls this instead of delete.
  virtual void Release() { delete this; }
  // True when the sequential position is at the end.
  virtual bool IsEOF() { return GetPosition() >= GetSize(); }
  // The sequential position, moved by ReadNextBlock.
  virtual int64_t GetPosition() { return position_; }
  // Reads up to `size` bytes at the sequential position and advances it;
  // returns the number of bytes read (0 at the end or on failure).
  virtual size_t ReadNextBlock(void* buffer, size_t size);
  // Total size in bytes; 0 when unknown.
  virtual int64_t GetSize() = 0;
  // Hints for progressive loading; these readers ignore them.
  virtual void SetRange(int64_t offset, int64_t size) {}
  virtual void ClearRange() {}
  // Reads exactly `size` bytes at `offset`; false when the range does not
  // lie inside the data or the read fails. A read of 0 bytes inside the
  // data succeeds.
  virtual bool ReadBlock(void* buffer, int64_t offset, size_t size) = 0;

 protected:
  int64_t position_ = 0;
};

// Calls Release, for std::unique_ptr.
struct PdfiumFileReadReleaser {
  void operator()(IPdfiumFileRead* reader) const {
    if (reader) reader->Release();
  }
};
using PdfiumFileReadPtr = std::unique_ptr<IPdfiumFileRead, PdfiumFileReadReleaser>;

// True when [offset, offset + size) lies inside [0, total).
inline bool PdfiumRangeInside(int64_t offset, uint64_t size, int64_t total) {
  return offset >= 0 && total >= 0 && offset <= total && size <= static_cast<uint64_t>(total - offset);
}
