#include "hostapi/redaction/bitmap_stream.h"

#include <algorithm>
#include <cstring>

uint64_t CBitmapStream::Read(void* buffer, uint64_t count) {
  if (!buffer || !data_) return 0;
  const uint64_t left = static_cast<uint64_t>(size_ - position_);
  const uint64_t take = std::min(count, left);
  if (take) std::memcpy(buffer, data_ + position_, static_cast<size_t>(take));
  position_ += static_cast<int64_t>(take);
  return take;
}

int64_t CBitmapStream::Seek(int64_t offset, int32_t origin) {
  int64_t next;
  switch (origin) {
    case 0: next = offset; break;
    case 1:
      if (__builtin_add_overflow(position_, offset, &next)) return -1;
      break;
    case 2:
      if (__builtin_sub_overflow(size_, offset, &next)) return -1;
      break;
    default: return -1;
  }
  if (next < 0 || next > size_) return -1;
  position_ = next;
  return position_;
}
