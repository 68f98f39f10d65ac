#include "platform/image/deflate_scratch_pool.h"

#include "platform/image/huge_pages.h"

#include <libdeflate.h>

#include <iterator>
#include <new>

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

// The scratch the thread gave back last.
thread_local std::unique_ptr<DeflateScratch> threadScratch;

}  // namespace

DeflateScratch::~DeflateScratch() {
  if (compressor) libdeflate_free_compressor(compressor);
}

uint8_t* DeflateScratch::Rows(size_t size) {
  const bool fresh = size > rowsCapacity;
  uint8_t* bytes = Grow(&rows, &rowsCapacity, size);
  // The rows are written whole; the packed buffer is touched only as far
  // as the stream goes.
  if (fresh) AdviseHugePages(bytes, rowsCapacity);
  return bytes;
}

uint8_t* DeflateScratch::Packed(size_t size) { return Grow(&packed, &packedCapacity, size); }

DeflateScratchPool& DeflateScratchPool::Shared() {
  static DeflateScratchPool pool;
  return pool;
}

std::unique_ptr<DeflateScratch> DeflateScratchPool::Take(int level) {
  if (threadScratch && threadScratch->level == level) return std::move(threadScratch);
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
  if (!threadScratch) {
    threadScratch = std::move(scratch);
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (kept_.size() < kKeptScratch) kept_.push_back(std::move(scratch));
}

}  // namespace image
