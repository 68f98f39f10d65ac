/*
 * Takes and gives back shared references on images in a document's page-data cache.
 */
#include "textedit/layout/object_commands/image_references.h"

#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace textedit {

std::shared_ptr<CPdfiumImage> AcquireImage(const CPdfiumImage* image) {
  if (!image || !image->GetDocument() || image->IsInline() || !image->GetStream()) return nullptr;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(image->GetDocument());
  return cache ? cache->GetImage(image->GetStream()) : nullptr;
}

void ReleaseImage(std::shared_ptr<CPdfiumImage>* image) {
  if (!image || !*image || !(*image)->GetDocument()) return;
  // Document, object number and inline test are read before the reset, since the pointer is empty
  // afterwards; the cache is asked last, when this reference no longer counts as a use.
  CPdfiumDocument* document = (*image)->GetDocument();
  const uint32_t objNum = (*image)->GetObjNum();
  const bool shared = !(*image)->IsInline();
  image->reset();
  if (!shared) return;
  if (CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document)) cache->MaybePurgeImage(objNum);
}

}  // namespace textedit
