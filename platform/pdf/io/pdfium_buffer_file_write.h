#pragma once

// CPdfiumBufferFileWrite: a writer into a caller's byte vector, which must
// outlive the writer.

#include <cstdint>
#include <vector>

#include "platform/pdf/io/pdfium_file_write.h"

class CPdfiumBufferFileWrite : public IPdfiumFileWrite {
 public:
  explicit CPdfiumBufferFileWrite(std::vector<uint8_t>* target) : target_(target) {}

  bool WriteBlock(const void* data, size_t size) override;
  int64_t GetSize() override { return static_cast<int64_t>(target_->size()); }
  bool Flush() override { return true; }
  bool WriteBlockAt(const void* data, int64_t offset, size_t size) override;

 private:
  std::vector<uint8_t>* target_;
};
