#pragma once

// CPdfFormObject: the public form object over one engine form object (see
// CPdfPageObjectBase for what every page object shares), with its form
// XObject.

#include "api/public/pdf_form_object.h"
#include "hostapi/pageobjects/pdf_page_object_base.h"

class CPdfFormObject final : public CPdfPageObjectBase<IPdfFormObject, kPdfPageObjectForm> {
 public:
  using CPdfPageObjectBase::CPdfPageObjectBase;

  IPdfFormXObject* GetFormXObject() override;
  bool SetFormXObject(IPdfFormXObject* form) override;

 private:
  ~CPdfFormObject() override;
};
