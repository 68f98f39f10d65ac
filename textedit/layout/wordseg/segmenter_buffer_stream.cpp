/*
 * Serves reads from a block of memory through a position that Seek sets and Read advances. The
 * position never passes the size, and the bytes are neither copied nor freed.
 */
#include "textedit/layout/wordseg/segmenter_buffer_stream.h"

#include <cstring>
#include <new>

#include "platform/wordseg/wordseg_stream.h"

namespace textedit {

// Null data forces the size to 0, giving a stream that exists but reports itself closed.
CSegmenterBufferStream* CSegmenterBufferStream::Make(const void* data, uint64_t size) {
  return new (std::nothrow) CSegmenterBufferStream(data, data ? size : 0);
}

int64_t CSegmenterBufferStream::Seek(int64_t offset, int origin) {
  // The sums are done in 128 bits so that a large offset plus the position cannot overflow.
  const __int128 size = static_cast<__int128>(size_);
  __int128 target;
  switch (origin) {
    case 0:
      target = offset;
      break;
    case 1:
      target = static_cast<__int128>(offset) + static_cast<__int128>(position_);
      break;
    case 2:
      // With size 100, offset 10 lands on 90, while offset -10 gives 110 and is held to 100.
      target = size - offset;
      break;
    default:
      return -1;
  }
  if (target < 0) return -1;
  if (target >= size) target = size;
  position_ = static_cast<uint64_t>(target);
  return position_ > static_cast<uint64_t>(INT64_MAX) ? -1 : static_cast<int64_t>(position_);
}

size_t CSegmenterBufferStream::Read(void* buffer, size_t length) {
  if (!data_ || !buffer || position_ >= size_) return 0;
  uint64_t left = size_ - position_;
  // Comparing with what is left avoids adding length to the position, which could wrap.
  size_t n = length < left ? length : static_cast<size_t>(left);
  std::memcpy(buffer, data_ + position_, n);
  position_ += n;
  return n;
}

char* CSegmenterBufferStream::Gets(char* buffer, int size) {
  return wordseg::GetsByRead(
      this,
      [](void* self, void* b, size_t n) { return static_cast<CSegmenterBufferStream*>(self)->Read(b, n); }, buffer,
      size);
}

bool CSegmenterBufferStream::Close() {
  delete this;
  return true;
}

}  // namespace textedit
