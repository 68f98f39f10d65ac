#pragma once

// CPdfiumPageRenderCache: the decoded images a page draws, kept between
// renders and shared with the other pages of its document, so that a page
// drawn again, in parts, or an image drawn on many pages, is decoded once.
// Entries are ready to draw: the image's bitmap with its mask made into
// alpha. The images of a document live with it in one store for all its
// pages, keyed by the image's content: the stream's object number,
// generation and content stamp, and the stamps and values of everything
// its dictionary refers to (colour space, decode array, masks, filter
// parameters), so an edited image or a replaced object is decoded afresh
// and never drawn stale. The store keeps at most
// pdfium_render_limits::kDefaultImageCacheBytes, the least recently used
// images going first. A page's cache lists the images it drew; trimming
// it drops those images from the store, clearing it lets them go: images
// no page holds stay within pdfium_render_limits::kReleasedImageCacheBytes
// for the pages still to draw them. A document is used
// from one thread at a time (each conversion lane opens its own), so the
// store takes no lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

class CPdfiumBitmap;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumImage;
class IPdfiumColorSpaceSource;

class CPdfiumPageRenderCache {
 public:
  // A cache with a store of its own, outside any document's budget.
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
  // Decoded when the store has no entry for its content (inline images,
  // and images whose dictionary refers to too much, are decoded every time
  // and not kept); null when the image cannot be decoded.
  // With `contentKey`, it receives the key the image is kept under, or
  // nothing for an image that is not kept.
  std::shared_ptr<const CPdfiumBitmap> GetImage(const CPdfiumImage* image, IPdfiumColorSpaceSource* colorSpaces,
                                                std::string* contentKey = nullptr);

  // Forms a driver made of a kept image for one way of drawing it (scaled
  // to the device at one matrix, say), kept beside the decoded images
  // under `key`: the image's content key followed by what the form
  // depends on. They share pdfium_render_limits::kMaxDrawnFormBytes and
  // kMaxDrawnFormEntries, the least recently used going first; a form
  // larger than the budget alone is not kept. FindDrawnForm returns null
  // when none is kept.
  std::shared_ptr<void> FindDrawnForm(const std::string& key);
  void KeepDrawnForm(const std::string& key, std::shared_ptr<void> form, size_t bytes);
  // The bytes of the drawn forms held in the store.
  size_t GetDrawnFormBytes() const;

  // The bytes of the bitmaps held for this page's images.
  size_t GetCacheSize() const;
  // Drops this page's least recently used images until its size is at
  // most `limit`.
  void CacheOptimization(size_t limit);
  // Lets go of every image this page drew (see above).
  void ClearAll();
  // The images decoded into the store this cache draws from (the
  // document's for a page cache) since it was made.
  size_t GetDecodeCount() const;

 private:
  struct Store;
  friend struct Store;

  std::unique_ptr<Store> ownStore_;
  // The document's store, or ownStore_.
  Store* store_ = nullptr;
  // The keys of the images this page drew (some may have left the store).
  std::set<std::string> used_;
};

// Decodes an image into its drawable bitmap (see GetImage); null when it
// cannot be decoded.
std::unique_ptr<CPdfiumBitmap> PdfiumLoadDrawableImage(const CPdfiumImage* image,
                                                       IPdfiumColorSpaceSource* colorSpaces);
