#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct libdeflate_decompressor;

// A libdeflate decompressor with an output buffer, for one whole-stream
// inflate at a time.
struct CInflateScratch {
  CInflateScratch() = default;
  ~CInflateScratch();
  CInflateScratch(const CInflateScratch&) = delete;
  CInflateScratch& operator=(const CInflateScratch&) = delete;

  // The buffer with room for at least `size` bytes (its bytes left as they
  // are, not cleared); null when it cannot be allocated.
  uint8_t* Buffer(size_t size);

  libdeflate_decompressor* decompressor = nullptr;
  std::unique_ptr<uint8_t[]> buffer;
  size_t capacity = 0;
};

// Scratch kept between streams and shared by threads: making a decompressor
// clears its tables, and a fresh output buffer is cleared and faulted in page
// by page, both costing more than the inflate of a small stream. Take hands
// out a kept scratch or a new one (null when no decompressor can be made);
// Give keeps it for the next stream, dropping a buffer above kKeptBuffer
// bytes and scratch beyond kKeptScratch.
class CInflateScratchPool {
 public:
  static constexpr size_t kKeptBuffer = size_t{1} << 20;
  static constexpr size_t kKeptScratch = 16;

  // The pool of the process.
  static CInflateScratchPool& Shared();

  std::unique_ptr<CInflateScratch> Take();
  void Give(std::unique_ptr<CInflateScratch> scratch);
  // Scratch waiting in the pool.
  size_t KeptCount();

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<CInflateScratch>> kept_;
};
