#pragma once

// CPdfBuffer: the library's IPdfBuffer over a byte vector, which it deletes
// with itself when it owns it.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_buffer.h"
#include "hostapi/base/private_ids.h"

class CPdfBuffer final : public CPdfRefCounted<IPdfBuffer> {
 public:
  // `buffer` may be null (the object then holds no bytes).
  CPdfBuffer(std::vector<uint8_t>* buffer, bool owns) : buffer_(buffer), owns_(owns) {}

  // True for kPdfEngineBufferId, writing the byte vector (null when none).
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  const uint8_t* GetData() override;
  int32_t GetSize() override;

 private:
  ~CPdfBuffer() override;

  std::vector<uint8_t>* buffer_;
  bool owns_;
};

// A new buffer object; null with 0x8007000e when it cannot be allocated (an
// owned buffer is then deleted).
IPdfBuffer* NewBuffer(std::vector<uint8_t>* buffer, bool owns);
// The byte vector of a library buffer object; null for any other object.
std::vector<uint8_t>* GetEngineBuffer(IPdfUnknown* buffer);
