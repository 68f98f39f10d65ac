#pragma once

// COffPageImageCleaner: counts and removes image content outside the
// visible page (the crop box), then lets the optimiser drop what nothing
// refers to any more. It reaches the pages through the public page,
// page-object and image objects, as a host would. An image whose box does
// not meet the crop box is deleted; one partly outside is cut down to the
// visible pixels, placed over the visible rectangle only. Edges closer
// than 0.01 point count as the same.

#include <memory>

class CEngineDocument;
class CPdfOptimizer;
class IPdfProgress;

class COffPageImageCleaner {
 public:
  COffPageImageCleaner();
  ~COffPageImageCleaner();
  COffPageImageCleaner(const COffPageImageCleaner&) = delete;
  COffPageImageCleaner& operator=(const COffPageImageCleaner&) = delete;

  // Binds the document (borrowed) and makes a new optimiser for it; null
  // unbinds.
  void Init(CEngineDocument* document);

  // The pages holding an image at least partly outside the crop box, plus
  // the unused objects; 0 without a document. Progress (may be null) over
  // the pages.
  uint32_t CountOffPageImages(IPdfProgress* progress);
  // Deletes and crops those images, rewrites the pages changed, then
  // optimises resources and removes unused objects. True when a page
  // changed.
  bool TrimOffPageImages(IPdfProgress* progress);
  // The unused objects alone; 0 without a document.
  uint32_t CountUnusedObjects();
  // Resources pruned, then unused objects removed; nothing without a
  // document.
  void OptimizeDocument(IPdfProgress* progress);

 private:
  CEngineDocument* document_ = nullptr;
  std::shared_ptr<CPdfOptimizer> optimizer_;
};
