#include "platform/pdf/codec/stream_filter_base.h"

#include <algorithm>

void CPdfiumStreamFilterBase::Reserve(std::vector<uint8_t>& out, size_t extra, uint64_t room) {
  const uint64_t needed = static_cast<uint64_t>(out.size()) + std::min<uint64_t>(extra, room + 1);
  if (needed <= out.capacity()) return;
  // Geometric growth, but never past what the limit can still fill.
  const uint64_t ceiling = static_cast<uint64_t>(out.size()) + room + 1;
  uint64_t target = std::max<uint64_t>(needed, std::min<uint64_t>(out.capacity() * 2ull, ceiling));
  out.reserve(static_cast<size_t>(target));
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
