/*
 * Copies at most the bytes left after the position and advances it by that amount; at the end it
 * returns 0.
 */
#include "hostapi/base/borrowed_bytes_stream.h"

#include <algorithm>
#include <cstring>

uint64_t CBorrowedBytesStream::Read(void* buffer, uint64_t count) {
  if (!buffer || !data_) return 0;
  const uint64_t left = static_cast<uint64_t>(size_ - position_);
  const uint64_t take = std::min(count, left);
  if (take) std::memcpy(buffer, data_ + position_, static_cast<size_t>(take));
  position_ += static_cast<int64_t>(take);
  return take;
}
