/*
 * Gives zip code file-like access to a byte vector, with one position shared by reads and writes.
 * A failed growth in Write sets the error, which lasts until the next Open and makes Close return
 * false.
 */
#include "writers/ooxml/byte_vector_zip_io.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace minizpp {

void CByteVectorZipIo::Destroy() { delete this; }

bool CByteVectorZipIo::Open(const void*, uint32_t mode) {
  if (mode & kZipIoCreate) bytes_.clear();
  position_ = 0;
  error_ = 0;
  return true;
}

size_t CByteVectorZipIo::Read(void* buffer, size_t size) {
  if (position_ >= bytes_.size()) return 0;
  size_t n = static_cast<size_t>(std::min<uint64_t>(size, bytes_.size() - position_));
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

size_t CByteVectorZipIo::Write(const void* buffer, size_t size) {
  try {
    // Also covers a position past the end: with 10 bytes held and the position at 15, writing 5
    // resizes to 20 and leaves bytes 10 to 14 zero.
    if (position_ + size > bytes_.size()) bytes_.resize(static_cast<size_t>(position_ + size));
  } catch (const std::bad_alloc&) {
    error_ = 1;
    return 0;
  } catch (const std::length_error&) {
    error_ = 1;
    return 0;
  }
  if (size > 0) std::memcpy(bytes_.data() + position_, buffer, size);
  position_ += size;
  return size;
}

int64_t CByteVectorZipIo::Tell() { return static_cast<int64_t>(position_); }

bool CByteVectorZipIo::Seek(int64_t offset, int origin) {
  int64_t base = 0;
  if (origin == 1) {
    base = static_cast<int64_t>(position_);
  } else if (origin == 2) {
    base = static_cast<int64_t>(bytes_.size());
  } else if (origin != 0) {
    return false;
  }
  // Checked before adding, so the position cannot go negative: from the end of 10 bytes, -10 gives
  // 0 and -11 is refused.
  if (offset < -base) return false;
  position_ = static_cast<uint64_t>(base + offset);
  return true;
}

bool CByteVectorZipIo::Close() { return error_ == 0; }

int CByteVectorZipIo::GetError() { return error_; }

void* CByteVectorZipIo::GetFileFuncs() { return nullptr; }

}  // namespace minizpp
