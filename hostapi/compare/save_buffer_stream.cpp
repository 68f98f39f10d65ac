/*
 * Keeps a saved document in memory behind the stream interface. Reads and writes share one
 * position, which every operation leaves between 0 and the data size, and failures come back as
 * false, 0 or -1 instead of exceptions.
 */
#include "hostapi/compare/save_buffer_stream.h"

#include <cstring>
#include <new>

namespace textedit::compare {

bool CSaveBufferStream::SetSize(int64_t size) {
  if (size < 0) return false;
  try {
    bytes_.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  // Shrinking may cut off the data under the position; moving it to the new end keeps the range
  // that Read and Write subtract from valid.
  if (position_ > bytes_.size()) position_ = bytes_.size();
  return true;
}

uint64_t CSaveBufferStream::Read(void* buffer, uint64_t count) {
  if (!buffer || position_ >= bytes_.size()) return 0;
  const uint64_t available = bytes_.size() - position_;
  const uint64_t amount = count < available ? count : available;
  std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(amount));
  position_ += amount;
  return amount;
}

int64_t CSaveBufferStream::Seek(int64_t offset, int32_t origin) {
  int64_t base = 0;
  if (origin == kPdfSeekCurrent)
    base = static_cast<int64_t>(position_);
  else if (origin == kPdfSeekEnd)
    base = static_cast<int64_t>(bytes_.size());
  else if (origin != kPdfSeekStart)
    return -1;
  // The end origin counts back from the end, as the library's streams do.
  const int64_t target = origin == kPdfSeekEnd ? base - offset : base + offset;
  // With 100 bytes, an offset of 10 from the end lands on 90, while -10 would give 110 and is
  // refused.
  if (target < 0 || target > static_cast<int64_t>(bytes_.size())) return -1;
  position_ = static_cast<uint64_t>(target);
  return target;
}

uint64_t CSaveBufferStream::Write(const void* buffer, uint64_t count) {
  if (!buffer || count == 0) return 0;
  // Written as a subtraction because position plus count could wrap for a huge count. It also
  // keeps the resize below within max_size, so only bad_alloc is left to catch.
  if (count > bytes_.max_size() - position_) return 0;
  try {
    // Grows only past the end: at position 90 of 100 bytes, writing 20 extends the data to 110,
    // while writing 5 overwrites in place and keeps the tail.
    if (position_ + count > bytes_.size()) bytes_.resize(static_cast<size_t>(position_ + count));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

}  // namespace textedit::compare
