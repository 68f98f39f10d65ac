/*
 * Reads and seeks over the owned bytes, sharing position_.
 */
#include "hostapi/watermark/options/read_only_buffer_stream.h"

#include <cstring>

uint64_t CReadOnlyBufferStream::Read(void* buffer, uint64_t count) {
  // Seek clamps the position and Read advances by at most what is left, so this difference cannot
  // be negative.
  const uint64_t left = static_cast<uint64_t>(GetSize() - position_);
  const uint64_t copied = count < left ? count : left;
  if (copied == 0 || !buffer) return 0;
  std::memcpy(buffer, data_.data() + position_, copied);
  position_ += static_cast<int64_t>(copied);
  return copied;
}

int64_t CReadOnlyBufferStream::Seek(int64_t offset, int32_t origin) {
  const int64_t size = GetSize();
  const int64_t base = origin == 2 ? size : origin == 1 ? position_ : 0;
  // Offsets near the 64-bit limits clamp instead of overflowing.
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : size;
  // With size 100, Seek(-10, 2) lands on 90 and Seek(20, 2) on 100.
  position_ = target < 1 ? 0 : target >= size ? size : target;
  return position_;
}
