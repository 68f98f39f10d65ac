#include "platform/cfb/stream_buffer.h"

#include <algorithm>
#include <cstring>

namespace cfb {

void StreamBuffer::clear() {
  chunks_.clear();
  size_ = 0;
}

void StreamBuffer::Resize(int64_t size) {
  if (size < size_) {
    chunks_.resize(static_cast<size_t>((size + kChunkBytes - 1) / kChunkBytes));
    // Bytes past the new end inside the last chunk must read as zeros if
    // the stream grows again.
    const size_t tail = static_cast<size_t>(size % kChunkBytes);
    if (tail != 0 && !chunks_.empty() && chunks_.back()) std::memset(chunks_.back().get() + tail, 0, kChunkBytes - tail);
  }
  size_ = size;
}

int64_t StreamBuffer::Read(int64_t offset, void* out, int64_t count) const {
  if (offset < 0 || offset >= size_ || count < 1) return 0;
  count = std::min(count, size_ - offset);
  auto* target = static_cast<uint8_t*>(out);
  int64_t done = 0;
  while (done < count) {
    const size_t index = static_cast<size_t>((offset + done) / kChunkBytes);
    const size_t within = static_cast<size_t>((offset + done) % kChunkBytes);
    const size_t n = static_cast<size_t>(std::min<int64_t>(count - done, static_cast<int64_t>(kChunkBytes - within)));
    if (index < chunks_.size() && chunks_[index]) {
      std::memcpy(target + done, chunks_[index].get() + within, n);
    } else {
      std::memset(target + done, 0, n);
    }
    done += static_cast<int64_t>(n);
  }
  return count;
}

uint8_t* StreamBuffer::Span(int64_t offset, int64_t count) {
  const size_t index = static_cast<size_t>(offset / kChunkBytes);
  if (index >= chunks_.size()) chunks_.resize(index + 1);
  if (!chunks_[index]) chunks_[index] = std::make_unique<uint8_t[]>(kChunkBytes);
  size_ = std::max(size_, offset + count);
  return chunks_[index].get() + offset % kChunkBytes;
}

void StreamBuffer::Write(int64_t offset, const void* data, int64_t count) {
  const auto* source = static_cast<const uint8_t*>(data);
  int64_t done = 0;
  while (done < count) {
    const int64_t at = offset + done;
    const int64_t n = std::min<int64_t>(count - done, static_cast<int64_t>(kChunkBytes) - at % static_cast<int64_t>(kChunkBytes));
    std::memcpy(Span(at, n), source + done, static_cast<size_t>(n));
    done += n;
  }
}

bool StreamBuffer::ForEachPiece(const std::function<bool(const uint8_t*, size_t)>& visit) const {
  for (int64_t at = 0; at < size_; at += static_cast<int64_t>(kChunkBytes)) {
    const size_t index = static_cast<size_t>(at / kChunkBytes);
    const size_t n = static_cast<size_t>(std::min<int64_t>(size_ - at, static_cast<int64_t>(kChunkBytes)));
    const uint8_t* data = index < chunks_.size() ? chunks_[index].get() : nullptr;
    if (!visit(data, n)) return false;
  }
  return true;
}

std::vector<uint8_t> StreamBuffer::ToVector() const {
  std::vector<uint8_t> bytes(static_cast<size_t>(size_));
  Read(0, bytes.data(), size_);
  return bytes;
}

}  // namespace cfb
