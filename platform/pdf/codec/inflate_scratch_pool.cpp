#include "platform/pdf/codec/inflate_scratch_pool.h"

#include <libdeflate.h>

#include <new>

CInflateScratch::~CInflateScratch() {
  if (decompressor) libdeflate_free_decompressor(decompressor);
}

uint8_t* CInflateScratch::Buffer(size_t size) {
  if (size <= capacity && buffer) return buffer.get();
  buffer.reset();
  capacity = 0;
  buffer.reset(new (std::nothrow) uint8_t[size]);
  if (buffer) capacity = size;
  return buffer.get();
}

CInflateScratchPool& CInflateScratchPool::Shared() {
  static CInflateScratchPool pool;
  return pool;
}

std::unique_ptr<CInflateScratch> CInflateScratchPool::Take() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!kept_.empty()) {
      std::unique_ptr<CInflateScratch> scratch = std::move(kept_.back());
      kept_.pop_back();
      return scratch;
    }
  }
  auto scratch = std::make_unique<CInflateScratch>();
  scratch->decompressor = libdeflate_alloc_decompressor();
  if (!scratch->decompressor) return nullptr;
  return scratch;
}

void CInflateScratchPool::Give(std::unique_ptr<CInflateScratch> scratch) {
  if (!scratch) return;
  if (scratch->capacity > kKeptBuffer) {
    scratch->buffer.reset();
    scratch->capacity = 0;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (kept_.size() < kKeptScratch) kept_.push_back(std::move(scratch));
}

size_t CInflateScratchPool::KeptCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return kept_.size();
}
