#include "api/byte_vector_stream.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {
constexpr int64_t kGrowthStep = 4096;
}  // namespace

CByteVectorStream::CByteVectorStream(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

CByteVectorStream::CByteVectorStream(uint32_t size) : bytes_(size, 0) {}

bool CByteVectorStream::IsEnd() { return position_ >= GetSize(); }

int64_t CByteVectorStream::GetSize() { return static_cast<int64_t>(bytes_.size()); }

int64_t CByteVectorStream::Read(void* buffer, int64_t count) {
  int64_t available = std::min(count, GetSize() - position_);
  if (buffer == nullptr || available < 1) return available;
  std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(available));
  position_ += available;
  return available;
}

int64_t CByteVectorStream::Seek(int64_t offset, int32_t origin) {
  int64_t size = GetSize();
  int64_t base;
  switch (origin) {
    case kBinarySeekStart: base = 0; break;
    case kBinarySeekEnd: base = size; break;
    case kBinarySeekCurrent: base = position_; break;
    default: return 0;
  }
  if ((offset > 0 && base > std::numeric_limits<int64_t>::max() - offset) ||
      (offset < 0 && base < std::numeric_limits<int64_t>::min() - offset))
    return 0;
  int64_t target = base + offset;
  if (target < 0 || target >= size) return 0;
  position_ = target;
  return target;
}

int64_t CByteVectorStream::Write(const void* buffer, int64_t count) {
  if (buffer == nullptr || count < 1) return 0;
  if (count > std::numeric_limits<int64_t>::max() - kGrowthStep - position_) return 0;
  int64_t end = position_ + count;
  int64_t size = GetSize();
  if (end >= size) {
    // Whole steps until the end lies strictly inside the vector.
    int64_t steps = (end - size) / kGrowthStep + 1;
    bytes_.resize(static_cast<size_t>(size + steps * kGrowthStep), 0);
  }
  std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

std::vector<uint8_t> CByteVectorStream::WrittenBytes() const {
  size_t end = std::min(static_cast<size_t>(position_), bytes_.size());
  return std::vector<uint8_t>(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(end));
}

std::vector<uint8_t> ReadWrittenBytes(const CByteVectorStream& stream) {
  return stream.WrittenBytes();
}
