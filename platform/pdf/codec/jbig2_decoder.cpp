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

void* CappedAlloc(Jbig2Allocator* a, size_t size) {
  auto* self = reinterpret_cast<CappedAllocator*>(a);
  if (size > self->cap || self->used + size > self->cap) return nullptr;
  if (size > self->budget - std::min(self->spent, self->budget)) return nullptr;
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
  if (size > self->cap || self->used - old + size > self->cap) return nullptr;
  const uint64_t growth = size > old ? size - old : 0;
  if (growth > self->budget - std::min(self->spent, self->budget)) return nullptr;
  auto* grown = static_cast<uint8_t*>(std::realloc(block, size + kHeader));
  if (!grown) return nullptr;
  std::memcpy(grown, &size, sizeof size);
  self->used = self->used - old + size;
  self->spent += growth;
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

// Offset of the data-length field of a segment whose data the stream cuts
// short, or 0 when every segment is complete (or the headers cannot be read).
size_t FindCutSegment(const uint8_t* data, size_t size, uint32_t* available) {
  size_t at = 0;
  CJbig2Segment segment;
  while (at < size) {
    const size_t header = ReadJbig2SegmentHeader(data + at, size - at, &segment);
    if (header == 0) return 0;
    const size_t left = size - at - header;
    // 0xFFFFFFFF is the "length unknown" of generic regions, found by their end marker.
    if (segment.data_length != 0xFFFFFFFFu && segment.data_length > left) {
      *available = static_cast<uint32_t>(left);
      return at + header - 4;
    }
    if (segment.data_length == 0xFFFFFFFFu) return 0;
    at += header + segment.data_length;
  }
  return 0;
}

uint32_t ReadUint32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Segments whose region is drawn straight onto the page: text (6, 7),
// halftone (22, 23), generic (38, 39) and refinement (42, 43) regions.
bool IsImmediateRegion(uint32_t type) {
  return type == 6 || type == 7 || type == 22 || type == 23 || type == 38 || type == 39 || type == 42 ||
         type == 43;
}

// A field of the stream to rewrite: where it is and its new value.
struct SegmentPatch {
  size_t offset;
  uint32_t value;
  bool byte;  // a segment's flags byte, else a 32-bit field
};

// The segment type an immediate region is turned into to leave it out: a
// reserved type, which the decoder skips.
constexpr uint8_t kSkippedSegmentType = 1;

// Patches that keep immediate regions of known length to the page of known
// size they are drawn on. A region reaching below a page of known height is
// cut at the page's bottom (at least one row kept): each row decodes from
// the rows above it only, and the rows below are never seen. A region still
// holding over four times the page's pixels (or 16 Mi when that is more)
// is left out, as is a pattern dictionary of over 16 Mi pixels: a tiny
// stream can declare a region of billions of pixels that would take
// minutes to decode, and its width cannot be cut. `*decodeBudget` is set
// to the bytes the decode may allocate in all: four times the bitmap of
// the page declared (as tall as wide when its height is not known), or
// kMinJbig2DecodeBytes when that is more or no page is declared.
std::vector<SegmentPatch> FindRegionPatches(const uint8_t* data, size_t size, uint64_t* decodeBudget) {
  constexpr uint32_t kPageInformation = 48;
  constexpr uint32_t kPatternDictionary = 16;
  constexpr uint32_t kUnknown = 0xFFFFFFFFu;
  constexpr uint64_t kMinRegionPixels = uint64_t{1} << 24;
  std::vector<SegmentPatch> patches;
  *decodeBudget = pdfium_limits::kMinJbig2DecodeBytes;
  uint32_t pageWidth = 0, pageHeight = kUnknown;
  size_t at = 0;
  CJbig2Segment segment;
  while (at < size) {
    const size_t header = ReadJbig2SegmentHeader(data + at, size - at, &segment);
    if (header == 0 || segment.data_length == kUnknown) break;
    const size_t body = at + header;
    if (segment.data_length > size - body) break;
    if (segment.type == kPatternDictionary && segment.data_length >= 7) {
      // Flags, pattern width and height, the largest gray value: the
      // patterns are decoded side by side as one bitmap.
      const uint64_t patterns = uint64_t{ReadUint32(data + body + 3)} + 1;
      if (patterns * data[body + 1] * data[body + 2] > kMinRegionPixels) {
        patches.push_back({at + 4, static_cast<uint32_t>((data[at + 4] & 0xC0) | kSkippedSegmentType), true});
      }
    } else if (segment.type == kPageInformation && segment.data_length >= 8) {
      pageWidth = ReadUint32(data + body);
      pageHeight = ReadUint32(data + body + 4);
      const uint64_t rows = pageHeight != kUnknown ? pageHeight : pageWidth;
      const uint64_t pageBytes = (uint64_t{pageWidth} + 7) / 8 * rows;
      const uint64_t ceiling = uint64_t{2} * pdfium_limits::kMaxBitmapBytes;
      *decodeBudget = std::max(*decodeBudget, std::min(4 * pageBytes, ceiling));
    } else if (IsImmediateRegion(segment.type) && segment.data_length >= 16) {
      // Region information: width, height, x, y.
      const uint32_t width = ReadUint32(data + body);
      uint32_t height = ReadUint32(data + body + 4);
      const uint32_t y = ReadUint32(data + body + 12);
      if (pageHeight != kUnknown) {
        const uint32_t visible = y >= pageHeight ? 1 : std::max<uint32_t>(pageHeight - y, 1);
        if (height > visible) {
          patches.push_back({body + 4, visible, false});
          height = visible;
        }
      }
      const uint64_t page = uint64_t{pageWidth} * (pageHeight != kUnknown ? pageHeight : height);
      if (uint64_t{width} * height > std::max(4 * page, kMinRegionPixels)) {
        patches.push_back({at + 4, static_cast<uint32_t>((data[at + 4] & 0xC0) | kSkippedSegmentType), true});
      }
    }
    at = body + segment.data_length;
  }
  return patches;
}

// Applies the patches to *patched, which holds a copy of the data unless it
// already does; nothing without patches. Throws std::bad_alloc.
void ApplyPatches(const std::vector<SegmentPatch>& patches, const uint8_t* data, size_t size,
                  std::vector<uint8_t>* patched) {
  if (patches.empty()) return;
  if (patched->empty()) patched->assign(data, data + size);
  for (const SegmentPatch& patch : patches) {
    if (patch.byte) {
      (*patched)[patch.offset] = static_cast<uint8_t>(patch.value);
    } else {
      PutJbig2Uint32(patched->data() + patch.offset, patch.value);
    }
  }
}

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
    ApplyPatches(FindRegionPatches(data, size, &globals->allocator_->budget), data, size, &patched);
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
  const size_t cut = FindCutSegment(data, size, &available);
  try {
    if (cut != 0) {
      patched.assign(data, data + size);
      PutJbig2Uint32(patched.data() + cut, available);
      data = patched.data();
    }
    ApplyPatches(FindRegionPatches(data, size, &allocator.budget), data, size, &patched);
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
