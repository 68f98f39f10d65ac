/*
 * Serves reads and seeks over an in-memory byte copy, keeping the position between 0 and the size.
 */
#include "pdf/api/metadata_packet_stream.h"

#include <algorithm>
#include <cstring>

uint64_t CMetadataPacketStream::Read(void* buffer, uint64_t count) {
  if (!buffer) return 0;
  // Cannot wrap below zero, since Seek and Read never move the position past the size.
  const uint64_t left = bytes_.size() - static_cast<uint64_t>(position_);
  const uint64_t n = std::min(count, left);
  if (n) std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += static_cast<int64_t>(n);
  return n;
}

int64_t CMetadataPacketStream::Seek(int64_t offset, int32_t origin) {
  const int64_t size = GetSize();
  int64_t base = 0;
  if (origin == kPdfSeekCurrent) base = position_;
  else if (origin == kPdfSeekEnd) base = size;
  else if (origin != kPdfSeekStart) return -1;
  // Compare before adding, so that no offset overflows.
  if (offset < -base || offset > size - base) return -1;
  // With size 100 and position 40, a seek from the current position gets here for offsets -40 to
  // 60.
  position_ = base + offset;
  return position_;
}
