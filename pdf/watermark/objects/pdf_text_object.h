#pragma once

// CPdfTextObject: the public text object over one engine text object (see
// CPdfPageObjectBase for what every page object shares).

#include "api/public/pdf_text_object.h"
#include "pdf/watermark/objects/pdf_page_object_base.h"

class CPdfTextObject final : public CPdfPageObjectBase<IPdfTextObject, kPdfPageObjectText> {
 public:
  using CPdfPageObjectBase::CPdfPageObjectBase;

 private:
  ~CPdfTextObject() override;
};
