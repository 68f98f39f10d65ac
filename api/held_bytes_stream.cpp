#include "api/held_bytes_stream.h"

#include <algorithm>
#include <cstring>

int64_t CHeldBytesStream::Read(void* buffer, int64_t count) {
  const int64_t size = GetSize();
  if (!buffer || count < 1 || position_ >= size) return 0;
  const int64_t n = std::min(count, size - position_);
  std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t CHeldBytesStream::Seek(int64_t offset, int32_t origin) {
  const int64_t size = GetSize();
  int64_t base = 0;
  if (origin == kBinarySeekEnd) {
    base = size;
  } else if (origin == kBinarySeekCurrent) {
    base = position_;
  } else if (origin != kBinarySeekStart) {
    return -1;
  }
  // Both are within 0..size, so the sum cannot overflow unless the offset
  // is far outside, which is refused first.
  if (offset < -size || offset > size) return -1;
  const int64_t target = base + offset;
  if (target < 0 || target > size) return -1;
  position_ = target;
  return position_;
}

std::vector<uint8_t> CHeldBytesStream::TakeBytes() {
  position_ = 0;
  return std::exchange(bytes_, {});
}
