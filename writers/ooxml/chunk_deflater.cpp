#include "writers/ooxml/chunk_deflater.h"

#include <zlib.h>

namespace minizpp {

class CChunkDeflater::Stream {
 public:
  Stream() = default;
  ~Stream() {
    if (ready_) deflateEnd(&stream_);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // The stream at `level`, ready for a new chunk; null when zlib has no
  // memory.
  z_stream* Fresh(int level) {
    if (!ready_) {
      stream_ = z_stream{};
      if (deflateInit2(&stream_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
      ready_ = true;
      return &stream_;
    }
    return deflateReset(&stream_) == Z_OK ? &stream_ : nullptr;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

CChunkDeflater::CChunkDeflater(int level) : level_(level), stream_(std::make_unique<Stream>()) {}

CChunkDeflater::~CChunkDeflater() = default;

bool CChunkDeflater::Deflate(const std::vector<uint8_t>& dictionary, const uint8_t* input, size_t size, bool last,
                             std::vector<uint8_t>* output, uint32_t* crc) {
  try {
    z_stream* stream = stream_->Fresh(level_);
    if (!stream) return false;
    *crc = static_cast<uint32_t>(crc32(0L, input, static_cast<uInt>(size)));
    if (!dictionary.empty() &&
        deflateSetDictionary(stream, dictionary.data(), static_cast<uInt>(dictionary.size())) != Z_OK)
      return false;
    // The chunk is deflated into this deflater's own buffer, kept from
    // chunk to chunk, and only its deflated bytes are copied out: a buffer
    // of the chunk's whole bound for every chunk would be fresh memory
    // each time, filled before deflate writes a fifth of it.
    const size_t bound = deflateBound(stream, static_cast<uLong>(size)) + 64;
    if (scratch_.size() < bound) scratch_.resize(bound);
    stream->next_in = const_cast<uint8_t*>(input);
    stream->avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    size_t produced = 0;
    for (;;) {
      if (produced == scratch_.size()) scratch_.resize(scratch_.size() * 2);
      stream->next_out = scratch_.data() + produced;
      stream->avail_out = static_cast<uInt>(scratch_.size() - produced);
      const int rc = deflate(stream, flush);
      const size_t before = produced;
      produced = scratch_.size() - stream->avail_out;
      if (rc == Z_STREAM_ERROR) return false;
      if (flush == Z_FINISH && rc == Z_STREAM_END) break;
      if (flush != Z_FINISH && stream->avail_in == 0 && stream->avail_out != 0) break;
      // Only a full output buffer may leave deflate unfinished.
      if (stream->avail_out != 0 && produced == before) return false;
    }
    output->assign(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(produced));
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace minizpp
