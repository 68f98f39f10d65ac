#include "platform/pdf/codec/stream_filter_base.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint64_t kMaxSize = std::numeric_limits<uint64_t>::max();

// a + b, held at the largest value instead of wrapping round.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > kMaxSize - b ? kMaxSize : a + b; }

}  // namespace

void CPdfiumStreamFilterBase::Reserve(std::vector<uint8_t>& out, size_t extra, uint64_t room) {
  const uint64_t size = out.size();
  // One byte past the limit is allowed for, so that an overflow shows.
  const uint64_t allowance = SaturatingAdd(room, 1);
  const uint64_t needed = SaturatingAdd(size, std::min<uint64_t>(extra, allowance));
  if (needed <= out.capacity()) return;
  // Geometric growth, but never past what the limit can still fill, nor
  // past what a vector can hold.
  const uint64_t ceiling = std::min<uint64_t>(SaturatingAdd(size, allowance), out.max_size());
  const uint64_t doubled = SaturatingAdd(out.capacity(), std::max<uint64_t>(out.capacity(), extra));
  const uint64_t target = std::max(needed, std::min(doubled, ceiling));
  out.reserve(static_cast<size_t>(std::min<uint64_t>(target, out.max_size())));
}

size_t CPdfiumStreamFilterBase::WithinRoom(size_t wanted) const {
  return static_cast<size_t>(std::min<uint64_t>(wanted, SaturatingAdd(Room(), 1)));
}

size_t CPdfiumStreamFilterBase::Claim(std::vector<uint8_t>& out, size_t wanted) {
  const uint64_t room = Room();
  const size_t take = static_cast<size_t>(std::min<uint64_t>(wanted, room));
  if (take > 0) Reserve(out, take, room);
  m_produced += take;
  if (take < wanted) {
    m_error = PdfiumFilterError::kLimitExceeded;
    m_eof = true;
  }
  return take;
}

bool CPdfiumStreamFilterBase::Emit(std::vector<uint8_t>& out, const uint8_t* data, size_t size) {
  const size_t take = Claim(out, size);
  out.insert(out.end(), data, data + take);
  return take == size;
}

bool CPdfiumStreamFilterBase::EmitRepeated(std::vector<uint8_t>& out, uint8_t value, size_t count) {
  const size_t take = Claim(out, count);
  out.insert(out.end(), take, value);
  return take == count;
}

bool CPdfiumStreamFilterBase::Account(std::vector<uint8_t>& out, size_t written) {
  const uint64_t room = Room();
  if (written <= room) {
    m_produced += written;
    return true;
  }
  out.resize(out.size() - static_cast<size_t>(written - room));
  m_produced += room;
  m_error = PdfiumFilterError::kLimitExceeded;
  m_eof = true;
  return false;
}

void CPdfiumStreamFilterBase::NoteDamage() {
  if (m_error == PdfiumFilterError::kNone) m_error = PdfiumFilterError::kDamaged;
}

void CPdfiumStreamFilterBase::StopDamaged() {
  NoteDamage();
  m_eof = true;
}
