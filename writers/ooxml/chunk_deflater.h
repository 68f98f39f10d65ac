#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace minizpp {

// One thread's raw deflate stream (windowBits -15, memLevel 8, default
// strategy, as minizip deflates), made on first use and reset for every
// chunk, so that a chunk's bytes depend on its input, its dictionary, the
// level and whether it is the last only. Every chunk but the last ends
// byte-aligned with an empty stored block (a sync flush), so that the next
// chunk's blocks follow it; the last ends with the final block.
class CChunkDeflater {
 public:
  explicit CChunkDeflater(int level);
  ~CChunkDeflater();
  CChunkDeflater(const CChunkDeflater&) = delete;
  CChunkDeflater& operator=(const CChunkDeflater&) = delete;

  // Deflates the `size` bytes at `input`, primed with `dictionary` (at most
  // 32 KiB; empty for a file's first chunk), into `output` and their CRC-32
  // into `crc`; false when zlib fails or has no memory.
  bool Deflate(const std::vector<uint8_t>& dictionary, const uint8_t* input, size_t size, bool last,
               std::vector<uint8_t>* output, uint32_t* crc);

 private:
  class Stream;
  int level_;
  std::unique_ptr<Stream> stream_;
  // The buffer chunks are deflated into before their bytes are copied out.
  std::vector<uint8_t> scratch_;
};

}  // namespace minizpp
