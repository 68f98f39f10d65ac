#pragma once

// CPdfiumBufferFileRead: a reader over a caller's memory block, which must
// outlive the reader and stay unchanged.

#include <cstddef>
#include <cstdint>

#include "platform/pdf/io/pdfium_file_read.h"

class CPdfiumBufferFileRead : public IPdfiumFileRead {
 public:
  CPdfiumBufferFileRead(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

  int64_t GetSize() override { return static_cast<int64_t>(size_); }
  bool ReadBlock(void* buffer, int64_t offset, size_t size) override;

  // The bytes read by this reader.
  const uint8_t* GetData() const { return data_; }

 protected:
  void Reset(const void* data, size_t size) {
    data_ = static_cast<const uint8_t*>(data);
    size_ = data ? size : 0;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};
