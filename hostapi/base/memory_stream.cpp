/*
 * Serves a byte vector through a cursor that Read advances and Seek places. NewMemoryStream is the
 * way in: it decodes the PDF stream completely under a size limit, then moves the bytes into the
 * new object, so later reads need no decoding.
 */
#include "hostapi/base/memory_stream.h"

#include <cstring>
#include <new>

#include "api/last_error.h"
#include "hostapi/base/pdf_api_limits.h"
#include "platform/pdf/object/pdfium_stream.h"

bool CMemoryStream::IsWritable() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return false;
}

int64_t CMemoryStream::GetSize() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<int64_t>(data_.size());
}

uint64_t CMemoryStream::Read(void* buffer, uint64_t count) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const uint64_t size = data_.size();
  if (!buffer || position_ >= size) return 0;
  // Comparing with what is left, not adding to the position, cannot overflow. With 10 bytes,
  // position 8 and count 5, 2 bytes are copied and the position becomes 10, where the next read
  // gives 0.
  const uint64_t n = count < size - position_ ? count : size - position_;
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t CMemoryStream::Seek(int64_t offset, int32_t origin) {
  const int64_t size = static_cast<int64_t>(data_.size());
  const int64_t position = static_cast<int64_t>(position_);
  switch (origin) {
    case kPdfSeekStart:
      if (offset < 0 || offset >= size) {
        SetPdfLastError(PdfErrorCode::kLoadFailed);
        return position;
      }
      position_ = static_cast<uint64_t>(offset);
      break;
    case kPdfSeekCurrent: {
      int64_t target = 0;
      // A sum that overflows goes to the end its sign points to, and the clamps below finish the
      // job. With 10 bytes and position 4, an offset of 20 gives 24, then 9, and -7 gives -3, then
      // 0.
      if (__builtin_add_overflow(position, offset, &target)) target = offset < 0 ? 0 : size;
      if (target < 0) target = 0;
      if (size > 0 && target >= size) target = size - 1;
      if (size == 0) target = 0;
      position_ = static_cast<uint64_t>(target);
      SetPdfLastError(PdfErrorCode::kSuccess);
      break;
    }
    case kPdfSeekEnd: {
      int64_t target = 0;
      if (__builtin_sub_overflow(position, offset, &target) || target < 0 || target >= size) {
        SetPdfLastError(PdfErrorCode::kLoadFailed);
        return position;
      }
      position_ = static_cast<uint64_t>(target);
      SetPdfLastError(PdfErrorCode::kSuccess);
      break;
    }
    default:
      break;
  }
  return static_cast<int64_t>(position_);
}

uint64_t CMemoryStream::Write(const void*, uint64_t) {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return 0;
}

CMemoryStream* NewMemoryStream(const CPdfiumStream* stream) {
  if (!stream) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  std::vector<uint8_t> data;
  // Growing the vector can throw, while the object itself comes from a new that returns null; both
  // ways of running out of memory are reported alike.
  try {
    if (!stream->GetDecodedData(pdf_api_limits::kMaxDecodedStreamBytes, &data)) {
      SetPdfLastError(PdfErrorCode::kLoadFailed);
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  CMemoryStream* object = new (std::nothrow) CMemoryStream(std::move(data));
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}
