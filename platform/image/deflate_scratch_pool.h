#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct libdeflate_compressor;

namespace image {

// A libdeflate compressor at one level with two buffers, for one
// whole-image deflate at a time: the filtered rows and the packed stream.
struct DeflateScratch {
  DeflateScratch() = default;
  ~DeflateScratch();
  DeflateScratch(const DeflateScratch&) = delete;
  DeflateScratch& operator=(const DeflateScratch&) = delete;

  // The buffers with room for at least `size` bytes (their bytes left as
  // they are, not cleared); null when they cannot be allocated.
  uint8_t* Rows(size_t size);
  uint8_t* Packed(size_t size);

  libdeflate_compressor* compressor = nullptr;
  int level = 0;
  std::unique_ptr<uint8_t[]> rows;
  size_t rowsCapacity = 0;
  std::unique_ptr<uint8_t[]> packed;
  size_t packedCapacity = 0;
};

// Scratch kept between images: a fresh buffer of a page's rows is faulted
// in page by page, which costs about as much as deflating it. Take hands
// out the scratch the calling thread gave back last, when of the level,
// else a kept one of the level shared by threads, else a new one (null
// when no compressor can be made); Give keeps it for the thread's next
// image, or, when the thread already keeps one, among the shared ones,
// dropping buffers above kKeptBuffer bytes and shared scratch beyond
// kKeptScratch; the buffers all threads keep for themselves stay within
// kMaxThreadDeflateBytes (limits.h). A thread's own scratch goes when the
// thread ends, so the threads of a conversion free theirs as they close.
class DeflateScratchPool {
 public:
  static constexpr size_t kKeptBuffer = size_t{16} << 20;
  static constexpr size_t kKeptScratch = 2;

  // The pool of the process.
  static DeflateScratchPool& Shared();

  std::unique_ptr<DeflateScratch> Take(int level);
  void Give(std::unique_ptr<DeflateScratch> scratch);
  // Bytes of buffers all threads keep for themselves now.
  static size_t ThreadBufferBytes();

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<DeflateScratch>> kept_;
};

}  // namespace image
