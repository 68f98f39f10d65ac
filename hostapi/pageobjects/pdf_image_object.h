#pragma once

// CPdfImageObject: the public image object over one engine image object (see
// CPdfPageObjectBase for what every page object shares), with its image.

#include "api/public/pdf_image_object.h"
#include "hostapi/pageobjects/pdf_page_object_base.h"

class CPdfImageObject final : public CPdfPageObjectBase<IPdfImageObject, kPdfPageObjectImage> {
 public:
  using CPdfPageObjectBase::CPdfPageObjectBase;

  IPdfImageXObject* GetImageXObject() override;
  bool SetImageXObject(IPdfImageXObject* image) override;

 private:
  ~CPdfImageObject() override;
};
