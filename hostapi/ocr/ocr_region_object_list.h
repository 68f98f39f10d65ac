#pragma once

// COcrRegionObjectList: the page-object list region OCR hands back. It
// keeps the imported page whose objects it lists (a page outside the
// destination's page tree) and is the library's own list over that page,
// so positions, inserts and the engine list behind it behave as for any
// page.

#include <memory>

#include "hostapi/pageobjects/pdf_page_object_list.h"

class CEngineDocument;
class CPdfiumPage;

class COcrRegionObjectList final : public CPdfPageObjectList {
 public:
  COcrRegionObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page);

  // The page whose objects are listed.
  CPdfiumPage* GetPage() const { return page_.get(); }
  // Hands the page out; the list lists an empty page, for no document,
  // afterwards.
  std::unique_ptr<CPdfiumPage> TakePage();

 private:
  ~COcrRegionObjectList() override;

  std::unique_ptr<CPdfiumPage> page_;
  std::unique_ptr<CPdfiumPage> empty_;
};

// A list over the objects of `page` (taken over), tied to `document`;
// null when `page` is null or the list cannot be made.
IPdfPageObjectList* NewOcrRegionObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page);
