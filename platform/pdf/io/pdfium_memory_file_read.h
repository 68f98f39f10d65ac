#pragma once

// CPdfiumMemoryFileRead: a reader that owns its bytes.

#include <cstdint>
#include <vector>

#include "platform/pdf/io/pdfium_buffer_file_read.h"

class CPdfiumMemoryFileRead : public CPdfiumBufferFileRead {
 public:
  explicit CPdfiumMemoryFileRead(std::vector<uint8_t> bytes)
      : CPdfiumBufferFileRead(nullptr, 0), bytes_(std::move(bytes)) {
    Reset(bytes_.data(), bytes_.size());
  }
  // Copies `size` bytes.
  CPdfiumMemoryFileRead(const void* data, size_t size)
      : CPdfiumMemoryFileRead(std::vector<uint8_t>(static_cast<const uint8_t*>(data),
                                                   static_cast<const uint8_t*>(data) + (data ? size : 0))) {}

 private:
  std::vector<uint8_t> bytes_;
};
