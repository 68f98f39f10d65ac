#pragma once

// The page object the page source hands to writers: one laid-out page of
// the layout core behind the public ILayoutPageObject, and the lookup every
// writer's WritePage uses to reach that page.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/page_source.h"

class CLayoutPage;

// ILayoutPageObject over one shared laid-out page. Answers only
// kLayoutPageObjectId (writing nothing); its raster images are the page's
// picture elements.
class CLayoutPageObject final : public CPdfRefCounted<ILayoutPageObject> {
 public:
  explicit CLayoutPageObject(std::shared_ptr<CLayoutPage> page) : page_(std::move(page)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return id == kLayoutPageObjectId; }
  uint32_t GetType() override { return 0; }
  // 0 for an object without a page.
  uint32_t GetImageCount() override;

  CLayoutPage* GetLayoutPage() const { return page_.get(); }

 private:
  ~CLayoutPageObject() override = default;

  std::shared_ptr<CLayoutPage> page_;
};

// The laid-out page inside a page object (no reference added); null for
// null or an object that does not answer kLayoutPageObjectId.
CLayoutPage* GetLayoutPage(IPdfUnknown* object);
