#pragma once

// StreamBuffer: the bytes of one stream, held in fixed-size chunks so that
// growing a stream never moves what it already holds. Chunks that were
// never written stay unallocated and read as zeros. A chunk is not zeroed
// when it is allocated: each chunk knows how many of its first bytes hold
// written or zeroed values, and the bytes between that mark and a later
// write or a larger size are zeroed then, so no byte below the size is ever
// read before it is set.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cfb {

class StreamBuffer {
 public:
  static constexpr size_t kChunkBytes = size_t{1} << 18;

  int64_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Drops every byte.
  void clear();
  // Sets the size; bytes beyond the old size read as zeros.
  void Resize(int64_t size);
  // Copies up to `count` bytes from `offset`; answers the count copied.
  int64_t Read(int64_t offset, void* out, int64_t count) const;
  // Writes `count` bytes at `offset`, growing the size to cover them.
  void Write(int64_t offset, const void* data, int64_t count);
  // A writable span of `count` bytes at `offset` inside one chunk (count
  // at most the bytes to the chunk's end), allocating the chunk; the size
  // grows to cover it. The caller writes every byte of the span before
  // the stream is read: its bytes are not zeroed.
  uint8_t* Span(int64_t offset, int64_t count);
  // Calls `visit` with the stream's bytes in order, chunk by chunk; a null
  // pointer stands for a run of zeros. Stops when `visit` answers false.
  bool ForEachPiece(const std::function<bool(const uint8_t* data, size_t length)>& visit) const;
  // The whole stream as one vector.
  std::vector<uint8_t> ToVector() const;

 private:
  struct Chunk {
    std::unique_ptr<uint8_t[]> bytes;
    // The bytes from the chunk's start that hold values; at least those
    // below the stream's size.
    size_t filled = 0;
  };

  // Zeros the allocated bytes in [from, to) that hold no value yet: the
  // gap a write or a resize past the end leaves behind the old end.
  void ZeroGap(int64_t from, int64_t to);

  std::vector<Chunk> chunks_;
  int64_t size_ = 0;
};

}  // namespace cfb
