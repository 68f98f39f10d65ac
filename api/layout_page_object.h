#pragma once

// The page object the page source hands to writers, and the lookup every
// writer's WritePage uses to reach the laid-out page inside it. It sits here,
// below the writers and the conversion driver, so that both can use it.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/page_source.h"

class CLayoutPage;

// A laid-out page as the page object holds it.
class ILaidOutPage {
 public:
  virtual ~ILaidOutPage() = default;
  // The layout core's page; null when the page comes from elsewhere.
  virtual CLayoutPage* GetLayoutPage() = 0;
  // The number of entries of the page's raster image list.
  virtual uint32_t GetImageCount() const = 0;
};

// ILayoutPageObject over one shared laid-out page. Answers only
// kLayoutPageObjectId (writing nothing).
class CLayoutPageObject final : public CPdfRefCounted<ILayoutPageObject> {
 public:
  explicit CLayoutPageObject(std::shared_ptr<ILaidOutPage> page) : page_(std::move(page)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return id == kLayoutPageObjectId; }
  uint32_t GetType() override { return 0; }
  uint32_t GetImageCount() override { return page_ ? page_->GetImageCount() : 0; }

  ILaidOutPage* GetLaidOutPage() const { return page_.get(); }

 private:
  ~CLayoutPageObject() override = default;

  std::shared_ptr<ILaidOutPage> page_;
};

// The laid-out page inside a page object (no reference added); null for null
// or an object that does not answer kLayoutPageObjectId.
ILaidOutPage* GetLaidOutPage(IPdfUnknown* object);
// The layout core's page inside a page object; null as GetLaidOutPage.
CLayoutPage* GetLayoutPage(IPdfUnknown* object);
