/*
 * Keeps an encoded image in a growing byte vector, with one position shared by writes and seeks,
 * until TakeBytes hands the vector over.
 */
#include "layout/model/image_memory_stream.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

size_t CImageMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  // Tested first because position plus count could wrap round and pass the size test below.
  if (!buffer || position_ > SIZE_MAX - count) {
    failed_ = true;
    return 0;
  }
  try {
    // Writing 2 bytes at position 10 of a 4-byte stream grows it to 12, with bytes 4 to 9 zero;
    // writing inside the stream keeps its length.
    if (bytes_.size() < position_ + count) bytes_.resize(position_ + count);
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return 0;
  }
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
  return count;
}

bool CImageMemoryStream::Seek(int64_t offset, int origin) {
  int64_t base = 0;
  if (origin == SEEK_CUR) {
    base = static_cast<int64_t>(position_);
  } else if (origin == SEEK_END) {
    base = static_cast<int64_t>(bytes_.size());
  } else if (origin != SEEK_SET) {
    return false;
  }
  if ((offset < 0 && base < -offset) || (offset > 0 && base > INT64_MAX - offset)) return false;
  position_ = static_cast<size_t>(base + offset);
  return true;
}

std::vector<uint8_t> CImageMemoryStream::TakeBytes() {
  position_ = 0;
  return std::exchange(bytes_, {});
}
