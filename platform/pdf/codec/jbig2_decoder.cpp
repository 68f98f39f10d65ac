#include "platform/pdf/codec/jbig2_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

extern "C" {
#include <jbig2.h>
}

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/jbig2_region_patches.h"
#include "platform/pdf/codec/jbig2_segment.h"

namespace {

// jbig2dec's allocator, counting what it holds and refusing beyond the cap,
// and counting what it has taken in all (a block's growth included) and
// refusing beyond the budget. Each block carries its size in a header in
// front of it.
struct CappedAllocator {
  Jbig2Allocator base;  // first member: jbig2dec passes a pointer to it
  uint64_t used = 0;
  uint64_t cap = pdfium_limits::kMaxBitmapBytes;
  uint64_t spent = 0;
  uint64_t budget = UINT64_MAX;
};

constexpr size_t kHeader = 16;  // keeps blocks 16-byte aligned

// What a block of `old` bytes (0 for a new one) grows by to `size` bytes,
// which the budget counts; a shrinking block grows by nothing.
uint64_t Growth(size_t old, size_t size) { return size > old ? size - old : 0; }

// Whether a block of `old` bytes may become `size` bytes within the cap and
// the budget.
bool Allows(const CappedAllocator* self, size_t old, size_t size) {
  if (size > self->cap || self->used - old + size > self->cap) return false;
  return Growth(old, size) <= self->budget - std::min(self->spent, self->budget);
}

void* CappedAlloc(Jbig2Allocator* a, size_t size) {
  auto* self = reinterpret_cast<CappedAllocator*>(a);
  if (!Allows(self, 0, size)) return nullptr;
  auto* block = static_cast<uint8_t*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  self->used += size;
  self->spent += size;
  return block + kHeader;
}

void CappedFree(Jbig2Allocator* a, void* p) {
  if (!p) return;
  auto* self = reinterpret_cast<CappedAllocator*>(a);
  uint8_t* block = static_cast<uint8_t*>(p) - kHeader;
  size_t size;
  std::memcpy(&size, block, sizeof size);
  self->used -= size;
  std::free(block);
}

void* CappedRealloc(Jbig2Allocator* a, void* p, size_t size) {
  if (!p) return CappedAlloc(a, size);
  auto* self = reinterpret_cast<CappedAllocator*>(a);
  uint8_t* block = static_cast<uint8_t*>(p) - kHeader;
  size_t old;
  std::memcpy(&old, block, sizeof old);
  if (!Allows(self, old, size)) return nullptr;
  auto* grown = static_cast<uint8_t*>(std::realloc(block, size + kHeader));
  if (!grown) return nullptr;
  std::memcpy(grown, &size, sizeof size);
  self->used = self->used - old + size;
  self->spent += Growth(old, size);
  return grown + kHeader;
}

void InitAllocator(CappedAllocator* a) {
  a->base.alloc = CappedAlloc;
  a->base.free = CappedFree;
  a->base.realloc = CappedRealloc;
}

// Counts the library's warnings and errors instead of printing them.
void CountProblems(void* data, const char*, Jbig2Severity severity, uint32_t) {
  if (severity == JBIG2_SEVERITY_WARNING || severity == JBIG2_SEVERITY_FATAL) ++*static_cast<int*>(data);
}

void Quiet(void*, const char*, Jbig2Severity, uint32_t) {}

}  // namespace

struct CPdfiumJbig2Globals::Allocator : CappedAllocator {};

CPdfiumJbig2Globals::CPdfiumJbig2Globals() : allocator_(std::make_unique<Allocator>()) {
  InitAllocator(allocator_.get());
}

CPdfiumJbig2Globals::~CPdfiumJbig2Globals() {
  if (context_) jbig2_global_ctx_free(static_cast<Jbig2GlobalCtx*>(context_));
}

std::shared_ptr<CPdfiumJbig2Globals> CPdfiumJbig2Globals::Create(const uint8_t* data, size_t size) {
  if (!data || size == 0) return nullptr;
  std::shared_ptr<CPdfiumJbig2Globals> globals(new CPdfiumJbig2Globals());
  Jbig2Ctx* ctx = jbig2_ctx_new(&globals->allocator_->base, JBIG2_OPTIONS_EMBEDDED, nullptr, Quiet, nullptr);
  if (!ctx) return nullptr;
  std::vector<uint8_t> patched;
  try {
    ApplyJbig2Patches(FindJbig2RegionPatches(data, size, &globals->allocator_->budget), data, size, &patched);
  } catch (const std::bad_alloc&) {
    jbig2_ctx_free(ctx);
    return nullptr;
  }
  if (!patched.empty()) data = patched.data();
  if (jbig2_data_in(ctx, data, size) < 0) {
    jbig2_ctx_free(ctx);
    return nullptr;
  }
  globals->context_ = jbig2_make_global_ctx(ctx);
  if (!globals->context_) return nullptr;
  // The budget is the decode's: the pages that use the dictionaries count
  // their own.
  globals->allocator_->budget = UINT64_MAX;
  return globals;
}

bool PdfiumDecodeJbig2(const uint8_t* data, size_t size, const CPdfiumJbig2Globals* globals,
                       CPdfiumDecodedImage* out) {
  if (!out) return false;
  *out = CPdfiumDecodedImage();
  if (!data || size == 0) return false;
  CappedAllocator allocator;
  InitAllocator(&allocator);
  // The page jbig2dec decodes into is copied out whole before it is freed:
  // half the bitmap cap for the decoder keeps the two within one cap.
  allocator.cap = pdfium_limits::kMaxBitmapBytes / 2;
  int problems = 0;
  Jbig2Ctx* ctx = jbig2_ctx_new(&allocator.base, JBIG2_OPTIONS_EMBEDDED,
                                globals ? static_cast<Jbig2GlobalCtx*>(globals->Context()) : nullptr,
                                CountProblems, &problems);
  if (!ctx) return false;
  // A stream cut inside its last segment would leave that segment unread:
  // shorten its length to the bytes present so that what is there decodes.
  std::vector<uint8_t> patched;
  uint32_t available = 0;
  const size_t cut = FindJbig2CutSegment(data, size, &available);
  try {
    if (cut != 0) {
      patched.assign(data, data + size);
      PutJbig2Uint32(patched.data() + cut, available);
      data = patched.data();
    }
    ApplyJbig2Patches(FindJbig2RegionPatches(data, size, &allocator.budget), data, size, &patched);
    if (!patched.empty()) data = patched.data();
  } catch (const std::bad_alloc&) {
    jbig2_ctx_free(ctx);
    return false;
  }
  const int fed = jbig2_data_in(ctx, data, size);
  jbig2_complete_page(ctx);
  Jbig2Image* page = jbig2_page_out(ctx);
  bool ok = false;
  if (page && page->width > 0 && page->height > 0 && page->data) {
    size_t stride = 0, total = 0;
    bool page_fits = PdfiumImageSizeFits(static_cast<int>(std::min<uint32_t>(page->width, INT32_MAX)),
                                         static_cast<int>(std::min<uint32_t>(page->height, INT32_MAX)),
                                         1, 1, &stride, &total) &&
                     stride <= page->stride;
    if (page_fits) {
      try {
        out->pixels.resize(total);
      } catch (const std::bad_alloc&) {
        page_fits = false;
      }
    }
    if (page_fits) {
      const int width = static_cast<int>(page->width);
      const uint8_t last_mask = width % 8 ? static_cast<uint8_t>(0xFF << (8 - width % 8)) : 0xFF;
      for (uint32_t y = 0; y < page->height; ++y) {
        const uint8_t* src = page->data + size_t(y) * page->stride;
        uint8_t* dst = out->pixels.data() + size_t(y) * stride;
        // jbig2dec sets black pixels; the filter delivers black as 0.
        for (size_t i = 0; i < stride; ++i) dst[i] = static_cast<uint8_t>(~src[i]);
        dst[stride - 1] &= last_mask;
      }
      out->width = width;
      out->height = static_cast<int>(page->height);
      out->components = 1;
      out->bits_per_component = 1;
      out->color = PdfiumColorHint::kGray;
      out->stride = stride;
      out->damaged = fed < 0 || problems > 0 || cut != 0;
      ok = true;
    }
  }
  if (page) jbig2_release_page(ctx, page);
  jbig2_ctx_free(ctx);
  if (!ok) *out = CPdfiumDecodedImage();
  return ok;
}
