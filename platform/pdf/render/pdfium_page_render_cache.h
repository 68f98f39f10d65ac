#pragma once

// CPdfiumPageRenderCache: the decoded images of one page, kept between
// renders so that a page drawn again, or in parts, decodes each image
// once. Entries are ready to draw: the image's bitmap with its mask made
// into alpha. The cache of a page lives with its document (one per page
// dictionary); the caches of one document together keep at most
// pdfium_render_limits::kDefaultImageCacheBytes, the least recently used
// images going first. A page whose images change must have its cache
// cleared.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

class CPdfiumBitmap;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumImage;
class IPdfiumColorSpaceSource;

class CPdfiumPageRenderCache {
 public:
  // A cache of its own, outside any document's budget.
  CPdfiumPageRenderCache();
  ~CPdfiumPageRenderCache();
  CPdfiumPageRenderCache(const CPdfiumPageRenderCache&) = delete;
  CPdfiumPageRenderCache& operator=(const CPdfiumPageRenderCache&) = delete;

  // The cache of the page with dictionary `pageDict` in `document`, made
  // on first use and destroyed with the document; null without a document
  // or a dictionary.
  static CPdfiumPageRenderCache* Get(CPdfiumDocument* document, const CPdfiumDictionary* pageDict);
  // The cache of that page when one was made; null otherwise.
  static CPdfiumPageRenderCache* Find(const CPdfiumDocument* document, const CPdfiumDictionary* pageDict);

  // The drawable bitmap of an image: a 0x101 coverage mask for image
  // masks, otherwise a colour bitmap, with alpha when the image has a mask.
  // Decoded on first use (inline images are decoded every time and not
  // kept); null when the image cannot be decoded.
  std::shared_ptr<const CPdfiumBitmap> GetImage(const CPdfiumImage* image, IPdfiumColorSpaceSource* colorSpaces);

  // The bytes of the bitmaps held.
  size_t GetCacheSize() const { return bytes_; }
  // Drops the least recently used entries until the size is at most
  // `limit`.
  void CacheOptimization(size_t limit);
  // Drops every entry.
  void ClearAll();

 private:
  struct Shared;
  friend struct Shared;
  struct Entry {
    std::shared_ptr<const CPdfiumBitmap> bitmap;
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };
  // Drops the least recently used entry; false when there is none.
  bool DropOldest();

  std::map<const void*, Entry> entries_;
  size_t bytes_ = 0;
  uint64_t ownClock_ = 0;
  // The document's caches this one shares a budget and a clock with; null
  // for a cache of its own.
  Shared* shared_ = nullptr;
};

// Decodes an image into its drawable bitmap (see GetImage); null when it
// cannot be decoded.
std::unique_ptr<CPdfiumBitmap> PdfiumLoadDrawableImage(const CPdfiumImage* image,
                                                       IPdfiumColorSpaceSource* colorSpaces);
