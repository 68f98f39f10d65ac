#pragma once

// CPdfiumMemoryFileWrite: a writer that collects its output in memory.

#include <cstdint>
#include <vector>

#include "platform/pdf/io/pdfium_buffer_file_write.h"

class CPdfiumMemoryFileWrite : public CPdfiumBufferFileWrite {
 public:
  CPdfiumMemoryFileWrite() : CPdfiumBufferFileWrite(&bytes_) {}

  // The bytes written so far.
  const std::vector<uint8_t>& GetBytes() const { return bytes_; }
  // Hands the bytes over and leaves the writer empty.
  std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};
