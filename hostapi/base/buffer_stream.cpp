/*
 * Reads, writes and seeks in a byte vector through one position that Read, Write and Seek share.
 * Seek accepts targets from 0 to the size, and Read and Write advance no further than the data
 * they handled, so the position stays inside the vector as long as nobody else shortens it. The
 * stream operations first reset the last error, so a code found afterwards belongs to the latest
 * call.
 */
#include "hostapi/base/buffer_stream.h"

#include <cstring>
#include <new>

#include "api/last_error.h"

CBufferStream::~CBufferStream() {
  if (owns_) delete buffer_;
}

bool CBufferStream::IsWritable() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

int64_t CBufferStream::GetSize() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<int64_t>(buffer_->size());
}

uint64_t CBufferStream::Read(void* buffer, uint64_t count) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const uint64_t size = buffer_->size();
  if (!buffer || position_ >= size) return 0;
  // Subtracting cannot wrap here, because the line above has already returned for a position at or
  // past the end.
  const uint64_t n = count < size - position_ ? count : size - position_;
  std::memcpy(buffer, buffer_->data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t CBufferStream::Seek(int64_t offset, int32_t origin) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const uint64_t size = buffer_->size();
  // A negative offset turns into a huge unsigned amount and fails the range tests below. With 10
  // bytes and position 4, a current-relative offset of 6 reaches 10, while 7 or -1 gives -1.
  const uint64_t amount = static_cast<uint64_t>(offset);
  uint64_t target = 0;
  switch (origin) {
    case kPdfSeekStart:
      if (amount > size) return -1;
      target = amount;
      break;
    case kPdfSeekCurrent:
      if (amount > size - position_) return -1;
      target = position_ + amount;
      break;
    case kPdfSeekEnd:
      if (amount > size) return -1;
      target = size - amount;
      break;
    default:
      return -1;
  }
  position_ = target;
  return static_cast<int64_t>(position_);
}

uint64_t CBufferStream::Write(const void* buffer, uint64_t count) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!buffer || count == 0) return 0;
  const uint64_t size = buffer_->size();
  // Compared by subtraction, since position plus count could wrap around.
  if (count > buffer_->max_size() - position_) return 0;
  try {
    // Growing comes before the copy, so a failed allocation leaves data and position as they were.
    if (position_ + count > size) buffer_->resize(static_cast<size_t>(position_ + count));
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return 0;
  }
  std::memcpy(buffer_->data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

CBufferStream* NewBufferStream(std::vector<uint8_t>* buffer, bool owns) {
  if (!buffer) return nullptr;
  CBufferStream* stream = new (std::nothrow) CBufferStream(buffer, owns);
  if (!stream) {
    // An owned buffer is taken over even on failure, so the caller must not delete it again.
    if (owns) delete buffer;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return stream;
}
