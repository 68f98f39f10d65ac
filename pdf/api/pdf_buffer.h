#pragma once

// CPdfBuffer: the library's IPdfBuffer, owning the bytes it hands out.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_buffer.h"

class CPdfBuffer final : public CPdfRefCounted<IPdfBuffer> {
 public:
  explicit CPdfBuffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  const uint8_t* GetData() override { return bytes_.data(); }
  uint64_t GetSize() override { return bytes_.size(); }

 private:
  ~CPdfBuffer() override = default;

  std::vector<uint8_t> bytes_;
};
