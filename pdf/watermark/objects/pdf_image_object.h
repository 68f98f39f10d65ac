#pragma once

// CPdfImageObject: the public image object over one engine image object (see
// CPdfPageObjectBase for what every page object shares).

#include "api/public/pdf_image_object.h"
#include "pdf/watermark/objects/pdf_page_object_base.h"

class CPdfImageObject final : public CPdfPageObjectBase<IPdfImageObject, kPdfPageObjectImage> {
 public:
  using CPdfPageObjectBase::CPdfPageObjectBase;

 private:
  ~CPdfImageObject() override;
};
