/*
 * Presents a byte vector to hosts as a pointer and a 32-bit size, and gives library code the
 * vector itself through a private id. The pointer is the vector's own storage, so it holds only
 * until the vector reallocates or is destroyed.
 */
#include "hostapi/base/pdf_buffer.h"

#include <limits>
#include <new>

#include "api/last_error.h"
#include "hostapi/base/private_ids.h"

CPdfBuffer::~CPdfBuffer() {
  if (owns_) delete buffer_;
}

bool CPdfBuffer::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfEngineBufferId)) return false;
  if (out) *out = buffer_;
  return true;
}

const uint8_t* CPdfBuffer::GetData() {
  if (!buffer_) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return nullptr;
  }
  return buffer_->data();
}

// An empty vector also gives 0, but leaves the last error as it was.
int32_t CPdfBuffer::GetSize() {
  if (!buffer_) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return 0;
  }
  // The count is 32-bit; larger blocks report the largest count.
  const size_t size = buffer_->size();
  // A block of 3,221,225,472 bytes reports 2,147,483,647 instead of wrapping to a negative size.
  return size > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                          : static_cast<int32_t>(size);
}

IPdfBuffer* NewBuffer(std::vector<uint8_t>* buffer, bool owns) {
  CPdfBuffer* object = new (std::nothrow) CPdfBuffer(buffer, owns);
  if (!object) {
    if (owns) delete buffer;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return object;
}

std::vector<uint8_t>* GetEngineBuffer(IPdfUnknown* buffer) {
  void* out = nullptr;
  if (!buffer || !buffer->QueryInterface(kPdfEngineBufferId, &out)) return nullptr;
  return static_cast<std::vector<uint8_t>*>(out);
}
