#include "platform/pdf/render/pdfium_page_render_cache.h"

#include <algorithm>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/render/render_limits.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// Private-data key of the document's page caches.
constexpr uint32_t kRenderCacheKey = 0x52454E44;  // "REND"

}  // namespace

// The caches of one document: their pages, their shared clock and the
// budget they keep together.
struct CPdfiumPageRenderCache::Shared {
  std::map<const CPdfiumDictionary*, std::unique_ptr<CPdfiumPageRenderCache>> pages;
  uint64_t clock = 0;

  size_t TotalBytes() const {
    size_t total = 0;
    for (const auto& [dict, cache] : pages) total += cache->bytes_;
    return total;
  }
  // Drops the oldest entries of any page until the total fits `limit`.
  void Trim(size_t limit) {
    while (TotalBytes() > limit) {
      CPdfiumPageRenderCache* oldest = nullptr;
      uint64_t oldestUse = UINT64_MAX;
      for (const auto& [dict, cache] : pages) {
        for (const auto& [key, entry] : cache->entries_) {
          if (entry.bytes > 0 && entry.lastUse < oldestUse) {
            oldestUse = entry.lastUse;
            oldest = cache.get();
          }
        }
      }
      if (!oldest || !oldest->DropOldest()) return;
    }
  }
};

CPdfiumPageRenderCache::CPdfiumPageRenderCache() = default;
CPdfiumPageRenderCache::~CPdfiumPageRenderCache() = default;

CPdfiumPageRenderCache* CPdfiumPageRenderCache::Get(CPdfiumDocument* document, const CPdfiumDictionary* pageDict) {
  if (!document || !pageDict) return nullptr;
  auto* shared = static_cast<Shared*>(document->GetPrivateData(kRenderCacheKey));
  if (!shared) {
    shared = new Shared();
    document->SetPrivateData(kRenderCacheKey, shared, [](void* record) { delete static_cast<Shared*>(record); });
  }
  auto& cache = shared->pages[pageDict];
  if (!cache) {
    cache = std::make_unique<CPdfiumPageRenderCache>();
    cache->shared_ = shared;
  }
  return cache.get();
}

CPdfiumPageRenderCache* CPdfiumPageRenderCache::Find(const CPdfiumDocument* document,
                                                     const CPdfiumDictionary* pageDict) {
  if (!document || !pageDict) return nullptr;
  const auto* shared = static_cast<const Shared*>(document->GetPrivateData(kRenderCacheKey));
  if (!shared) return nullptr;
  auto found = shared->pages.find(pageDict);
  return found == shared->pages.end() ? nullptr : found->second.get();
}

bool CPdfiumPageRenderCache::DropOldest() {
  auto oldest = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->second.bytes > 0 && (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
  }
  if (oldest == entries_.end()) return false;
  bytes_ -= oldest->second.bytes;
  entries_.erase(oldest);
  return true;
}

std::unique_ptr<CPdfiumBitmap> PdfiumLoadDrawableImage(const CPdfiumImage* image,
                                                       IPdfiumColorSpaceSource* colorSpaces) {
  if (!image || !image->GetStream()) return nullptr;
  CPdfiumImageLoader loader;
  CPdfiumImageLoadOptions options;
  options.colorSpaces = colorSpaces;
  if (loader.Load(image->GetStream(), options) != PdfiumImageLoadStatus::kDone) return nullptr;
  std::unique_ptr<CPdfiumBitmap> bitmap = loader.DetachBitmap();
  std::unique_ptr<CPdfiumBitmap> mask = loader.DetachMask();
  if (!bitmap || loader.IsImageMask() || !mask) return bitmap;
  // A mask finer than the image keeps its detail: the image is brought to
  // the mask's size (within the bitmap cap) before the mask becomes alpha.
  if (mask->GetWidth() > bitmap->GetWidth() || mask->GetHeight() > bitmap->GetHeight()) {
    const int w = std::max(mask->GetWidth(), bitmap->GetWidth());
    const int h = std::max(mask->GetHeight(), bitmap->GetHeight());
    if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4 <= pdfium_limits::kMaxBitmapBytes / 2) {
      if (auto larger = bitmap->StretchTo(w, h, pdfium_stretch::kSubsample)) bitmap = std::move(larger);
    }
  }
  if (bitmap->GetBPP() < 8 || !bitmap->GetPalette().empty()) bitmap->ConvertFormat(fmt::kRgb);
  if (!bitmap->SetAlphaMask(mask.get())) return bitmap;
  return bitmap;
}

std::shared_ptr<const CPdfiumBitmap> CPdfiumPageRenderCache::GetImage(const CPdfiumImage* image,
                                                                      IPdfiumColorSpaceSource* colorSpaces) {
  if (!image || !image->GetStream()) return nullptr;
  if (image->IsInline()) return PdfiumLoadDrawableImage(image, colorSpaces);
  const void* key = image->GetStream();
  uint64_t& clock = shared_ ? shared_->clock : ownClock_;
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    found->second.lastUse = ++clock;
    return found->second.bitmap;
  }
  std::shared_ptr<const CPdfiumBitmap> bitmap = PdfiumLoadDrawableImage(image, colorSpaces);
  Entry entry;
  entry.bitmap = bitmap;
  entry.lastUse = ++clock;
  if (bitmap) {
    entry.bytes = bitmap->GetBufferSize();
    if (bitmap->GetAlphaMask()) entry.bytes += bitmap->GetAlphaMask()->GetBufferSize();
  }
  bytes_ += entry.bytes;
  entries_[key] = entry;
  // Keep memory bounded between the host's own trims: older entries of the
  // document's pages go once they pass the budget together.
  const size_t budget = std::max(pdfium_render_limits::kDefaultImageCacheBytes, entry.bytes);
  if (shared_)
    shared_->Trim(budget);
  else
    CacheOptimization(budget);
  return bitmap;
}

void CPdfiumPageRenderCache::CacheOptimization(size_t limit) {
  if (bytes_ <= limit) return;
  std::vector<std::pair<uint64_t, const void*>> order;
  for (const auto& [key, entry] : entries_) order.emplace_back(entry.lastUse, key);
  std::sort(order.begin(), order.end());
  for (const auto& [use, key] : order) {
    if (bytes_ <= limit) break;
    auto it = entries_.find(key);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
  }
}

void CPdfiumPageRenderCache::ClearAll() {
  entries_.clear();
  bytes_ = 0;
}
