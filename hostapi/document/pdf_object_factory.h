#pragma once

// CPdfObjectFactory: the document's resource factory over the engine
// document (not owned; the host keeps the document alive). The form, font,
// image and colour-space objects come from the page objects
// (hostapi/pageobjects); the annotation creator, the default style and the
// default appearance from the annotation objects (hostapi/annot).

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
  IPdfDefaultStyle* CreateDefaultStyle() override;

 private:
  ~CPdfObjectFactory() override = default;

  // A new form XObject marked as the artefact `kind` (PieceInfo and an
  // optional-content membership of that name), with the host's settings
  // stored beside it; null when a settings stream fails or ends early.
  IPdfUnknown* CreateArtifactForm(const PdfRect* box, IPdfStream* settings, const char* kind);

  CEngineDocument* document_;
};
