/*
 * Moves the read position within borrowed bytes; origin 2 subtracts, so with size 100, offset 10
 * gives 90 and -10 is refused.
 */
#include "hostapi/redaction/bitmap_stream.h"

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
