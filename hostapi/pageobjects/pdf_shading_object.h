#pragma once

// CPdfShadingObject: the public shading object over one engine shading
// object (see CPdfPageObjectBase for what every page object shares), with
// its shading.

#include "api/public/pdf_shading_object.h"
#include "hostapi/pageobjects/pdf_page_object_base.h"

class CPdfShadingObject final : public CPdfPageObjectBase<IPdfShadingObject, kPdfPageObjectShading> {
 public:
  using CPdfPageObjectBase::CPdfPageObjectBase;

  IPdfShading* GetShading() override;
  bool SetShading(IPdfShading* shading) override;

 private:
  ~CPdfShadingObject() override;
};
