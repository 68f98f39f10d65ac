#include "platform/cfb/stream_buffer.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace cfb {

void StreamBuffer::clear() {
  chunks_.clear();
  size_ = 0;
}

void StreamBuffer::Resize(int64_t size) {
  if (size < size_) {
    chunks_.resize(static_cast<size_t>((size + kChunkBytes - 1) / kChunkBytes));
    // Bytes past the new end inside the last chunk hold no value any more:
    // they are zeroed if the stream grows over them again.
    const size_t tail = static_cast<size_t>(size % kChunkBytes);
    if (tail != 0 && !chunks_.empty()) chunks_.back().filled = std::min(chunks_.back().filled, tail);
  } else {
    ZeroGap(size_, size);
  }
  size_ = size;
}

void StreamBuffer::ZeroGap(int64_t from, int64_t to) {
  if (to <= from) return;
  // Only the chunk holding the old end can be allocated: the chunks behind
  // it were dropped or never made.
  const size_t index = static_cast<size_t>(from / kChunkBytes);
  if (index >= chunks_.size() || !chunks_[index].bytes) return;
  Chunk& chunk = chunks_[index];
  const int64_t start = static_cast<int64_t>(index) * static_cast<int64_t>(kChunkBytes);
  const size_t upTo = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kChunkBytes), to - start));
  if (upTo > chunk.filled) {
    std::memset(chunk.bytes.get() + chunk.filled, 0, upTo - chunk.filled);
    chunk.filled = upTo;
  }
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
    if (index < chunks_.size() && chunks_[index].bytes) {
      std::memcpy(target + done, chunks_[index].bytes.get() + within, n);
    } else {
      std::memset(target + done, 0, n);
    }
    done += static_cast<int64_t>(n);
  }
  return count;
}

uint8_t* StreamBuffer::Span(int64_t offset, int64_t count) {
  const size_t index = static_cast<size_t>(offset / kChunkBytes);
  const size_t within = static_cast<size_t>(offset % kChunkBytes);
  if (offset > size_) ZeroGap(size_, offset);
  if (index >= chunks_.size()) chunks_.resize(index + 1);
  Chunk& chunk = chunks_[index];
  if (!chunk.bytes) {
    chunk.bytes = std::make_unique_for_overwrite<uint8_t[]>(kChunkBytes);
    chunk.filled = 0;
  }
  // Bytes between the chunk's values and the span read as zeros.
  if (within > chunk.filled) std::memset(chunk.bytes.get() + chunk.filled, 0, within - chunk.filled);
  chunk.filled = std::max(chunk.filled, within + static_cast<size_t>(count));
  size_ = std::max(size_, offset + count);
  // A chunk made inside the stream (a run of zeros until now) gets zeros
  // behind the span up to the stream's end.
  const int64_t start = offset - static_cast<int64_t>(within);
  const size_t below = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kChunkBytes), size_ - start));
  if (below > chunk.filled) {
    std::memset(chunk.bytes.get() + chunk.filled, 0, below - chunk.filled);
    chunk.filled = below;
  }
  return chunk.bytes.get() + within;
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
    const uint8_t* data = index < chunks_.size() ? chunks_[index].bytes.get() : nullptr;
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
