/*
 * Reads, writes and seeks share one position in the text, so each starts where the previous one
 * ended; reading back what was just written needs a Seek to the start first.
 */
#include "pdf/annot/format/string_stream.h"

#include <algorithm>
#include <cstring>

uint64_t CStringStream::Read(void* buffer, uint64_t count) {
  if (IsEof() || buffer == nullptr) return 0;
  // IsEof has ruled out a position at or past the end, so this subtraction cannot wrap.
  uint64_t n = std::min<uint64_t>(count, text_.size() - position_);
  std::memcpy(buffer, text_.data() + position_, n);
  position_ += n;
  return n;
}

uint64_t CStringStream::Write(const void* buffer, uint64_t count) {
  if (buffer == nullptr || count == 0) return 0;
  // TakeText moves the text out but leaves position_ alone, so the position can lie beyond the
  // text.
  if (position_ > text_.size()) position_ = text_.size();
  uint64_t end = position_ + count;
  if (end > text_.size()) text_.resize(end);
  std::memcpy(text_.data() + position_, buffer, count);
  position_ = end;
  return count;
}

uint64_t CStringStream::WriteText(const char* text) {
  if (text == nullptr) return 0;
  return Write(text, std::strlen(text));
}

int64_t CStringStream::Seek(int32_t origin, int64_t offset) {
  int64_t size = static_cast<int64_t>(text_.size());
  int64_t base;
  switch (origin) {
    case 0: base = 0; break;
    case 1: base = static_cast<int64_t>(position_); break;
    case 2: base = size; break;
    default: return static_cast<int64_t>(position_);
  }
  // Offsets that would overflow clamp like any other out-of-range target.
  int64_t target;
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : size;
  // With size 10 and origin 2, offset -3 gives 7 and offset 5 gives 10.
  position_ = static_cast<uint64_t>(std::clamp<int64_t>(target, 0, size));
  return static_cast<int64_t>(position_);
}
