/*
 * Moves the position of a borrowed byte stream, keeping it within the data.
 */
#include "hostapi/watermark/bitmap_data_stream.h"

int64_t CBitmapDataStream::Seek(int64_t offset, int32_t origin) {
  const int64_t base = origin == 2 ? size_ : origin == 1 ? position_ : 0;
  int64_t target = 0;
  // A sum that overflows lands on the end the offset points towards.
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : size_;
  position_ = target < 1 ? 0 : target >= size_ ? size_ : target;
  return position_;
}
