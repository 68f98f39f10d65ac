#pragma once

// CPdfObjectFactory: the document's resource factory over the engine
// document (not owned; the host keeps the document alive). This build
// makes file specifications, actions, number formats and measures; the
// other operations answer 0x80004001.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_object_factory.h"

class CEngineDocument;

class CPdfObjectFactory final : public CPdfRefCounted<IPdfObjectFactory> {
 public:
  explicit CPdfObjectFactory(CEngineDocument* document) : document_(document) {}

  IPdfUnknown* CreateFormXObject(const PdfRect* box) override;
  IPdfUnknown* CreateWatermarkForm(const PdfRect* box, IPdfStream* settings) override;
  IPdfUnknown* CreateBackgroundForm(const PdfRect* box, IPdfStream* settings) override;
  IPdfUnknown* CreateHeaderForm(const PdfRect* box, IPdfStream* settings) override;
  IPdfUnknown* CreateBatesForm(const PdfRect* box, IPdfStream* settings) override;
  IPdfUnknown* CreateFont() override;
  IPdfUnknown* CreateImage() override;
  IPdfUnknown* CreateAnnotationCreator() override;
  IPdfFileSpec* CreateFileSpec() override;
  IPdfActionBase* CreateAction(uint32_t kind) override;
  IPdfUnknown* CreateDefaultAppearance() override;
  IPdfUnknown* CreateColorSpace(uint32_t family) override;
  IPdfUnknown* CreateTilingPattern(const PdfRect* box, uint32_t xStep, uint32_t yStep) override;
  IPdfNumberFormat* CreateNumberFormat(IPdfWideString* label, float factor) override;
  IPdfMeasure* CreateMeasure(IPdfWideString* ratio, IPdfUnknown* x, IPdfUnknown* distance, IPdfUnknown* area) override;

 private:
  ~CPdfObjectFactory() override = default;

  CEngineDocument* document_;
};
