#include "platform/image/deflate_scratch_pool.h"

#include <libdeflate.h>

#include <atomic>
#include <iterator>
#include <new>

#include "platform/image/limits.h"
#include "platform/sysbase/huge_pages.h"

namespace image {
namespace {

uint8_t* Grow(std::unique_ptr<uint8_t[]>* buffer, size_t* capacity, size_t size) {
  if (size <= *capacity && *buffer) return buffer->get();
  buffer->reset();
  *capacity = 0;
  buffer->reset(new (std::nothrow) uint8_t[size]);
  if (*buffer) *capacity = size;
  return buffer->get();
}

// Bytes of buffers kept by all threads' own scratch.
std::atomic<size_t> threadBufferBytes{0};

size_t BufferBytes(const DeflateScratch& scratch) { return scratch.rowsCapacity + scratch.packedCapacity; }

// The scratch a thread gave back last, its buffers counted in
// threadBufferBytes while it keeps them.
class ThreadScratch {
 public:
  ThreadScratch() = default;
  ThreadScratch(const ThreadScratch&) = delete;
  ThreadScratch& operator=(const ThreadScratch&) = delete;
  ~ThreadScratch() { Take(); }

  bool Empty() const { return !scratch_; }
  int Level() const { return scratch_ ? scratch_->level : -1; }
  std::unique_ptr<DeflateScratch> Take() {
    if (scratch_) threadBufferBytes.fetch_sub(BufferBytes(*scratch_));
    return std::move(scratch_);
  }
  // Keeps `scratch`, without its buffers when all threads' kept buffers
  // would pass kMaxThreadDeflateBytes.
  void Keep(std::unique_ptr<DeflateScratch> scratch) {
    const size_t bytes = BufferBytes(*scratch);
    if (threadBufferBytes.fetch_add(bytes) + bytes > kMaxThreadDeflateBytes) {
      threadBufferBytes.fetch_sub(bytes);
      scratch->rows.reset();
      scratch->rowsCapacity = 0;
      scratch->packed.reset();
      scratch->packedCapacity = 0;
    }
    scratch_ = std::move(scratch);
  }

 private:
  std::unique_ptr<DeflateScratch> scratch_;
};

thread_local ThreadScratch threadScratch;

}  // namespace

DeflateScratch::~DeflateScratch() {
  if (compressor) libdeflate_free_compressor(compressor);
}

uint8_t* DeflateScratch::Rows(size_t size) {
  const bool fresh = size > rowsCapacity;
  uint8_t* bytes = Grow(&rows, &rowsCapacity, size);
  // The rows are written whole; the packed buffer is touched only as far
  // as the stream goes.
  if (fresh) sysbase::AdviseHugePages(bytes, rowsCapacity);
  return bytes;
}

uint8_t* DeflateScratch::Packed(size_t size) { return Grow(&packed, &packedCapacity, size); }

DeflateScratchPool& DeflateScratchPool::Shared() {
  static DeflateScratchPool pool;
  return pool;
}

size_t DeflateScratchPool::ThreadBufferBytes() { return threadBufferBytes.load(); }

std::unique_ptr<DeflateScratch> DeflateScratchPool::Take(int level) {
  if (threadScratch.Level() == level) return threadScratch.Take();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
      if ((*it)->level != level) continue;
      std::unique_ptr<DeflateScratch> scratch = std::move(*it);
      kept_.erase(std::next(it).base());
      return scratch;
    }
  }
  auto scratch = std::make_unique<DeflateScratch>();
  scratch->compressor = libdeflate_alloc_compressor(level);
  if (!scratch->compressor) return nullptr;
  scratch->level = level;
  return scratch;
}

void DeflateScratchPool::Give(std::unique_ptr<DeflateScratch> scratch) {
  if (!scratch) return;
  if (scratch->rowsCapacity > kKeptBuffer) {
    scratch->rows.reset();
    scratch->rowsCapacity = 0;
  }
  if (scratch->packedCapacity > kKeptBuffer) {
    scratch->packed.reset();
    scratch->packedCapacity = 0;
  }
  if (threadScratch.Empty()) {
    threadScratch.Keep(std::move(scratch));
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (kept_.size() < kKeptScratch) kept_.push_back(std::move(scratch));
}

}  // namespace image
