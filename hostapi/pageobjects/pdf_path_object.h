#pragma once

// CPdfPathObject: the public path object over one engine path object (see
// CPdfPageObjectBase for what every page object shares), with its paint
// mode, path and fill rule.

#include "api/public/pdf_path_object.h"
#include "hostapi/pageobjects/pdf_page_object_base.h"

class CPdfiumPathObject;

class CPdfPathObject final : public CPdfPageObjectBase<IPdfPathObject, kPdfPageObjectPath> {
 public:
  using CPdfPageObjectBase::CPdfPageObjectBase;

  uint32_t GetPaintMode() override;
  bool SetPaintMode(uint32_t mode) override;
  IPdfPath* GetPath() override;
  bool SetPath(IPdfPath* path) override;
  bool IsEvenOdd() override;
  bool SetEvenOdd(bool evenOdd) override;

 private:
  ~CPdfPathObject() override;
  CPdfiumPathObject* Path();
};
