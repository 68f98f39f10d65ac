#pragma once

// CPdfPathObject: the public path object over one engine path object (see
// CPdfPageObjectBase for what every page object shares).

#include "api/public/pdf_path_object.h"
#include "pdf/watermark/objects/pdf_page_object_base.h"

class CPdfPathObject final : public CPdfPageObjectBase<IPdfPathObject, kPdfPageObjectPath> {
 public:
  using CPdfPageObjectBase::CPdfPageObjectBase;

 private:
  ~CPdfPathObject() override;
};
