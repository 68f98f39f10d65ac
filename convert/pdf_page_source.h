#pragma once

// CPdfPageSource: the document object of type 0. It binds one loaded PDF to
// a layout context of the layout core and hands out laid-out pages, one new
// page object per request. It keeps the layout settings that converters set
// and gives them to the live context at once and to every context it builds
// (one per SetOutputType). It also makes the OCR whole-file converter and the
// conversion-SDK facade on request.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/page_source.h"
#include "api/public/pdf_ref.h"
#include "convert/page_layout_engine.h"
#include "api/public/pdf_document.h"

class CEngineDocument;
class CPdfDocument;

// The settings the page source keeps.
struct CPageSourceSettings {
  int32_t outputKind = 0;
  std::wstring imageFolder;
  CEngineDocument* engineDocument = nullptr;
  int32_t noLayout = 0;
  float resolution = 96.0f;
  int32_t ocrEnabled = 0;
  PdfRef<IPdfUnknown> ocrObject;
  CProcessParams* ocrParams = nullptr;
  uint8_t linksEnabled = 1;
  uint8_t keepRasters = 1;
  uint8_t rasterizeText = 0;
  std::vector<std::string> engineNames;
  std::shared_ptr<IPageLayoutContext> context;
};

class CPdfPageSource final : public CPdfRefCounted<IPdfPageSource> {
 public:
  explicit CPdfPageSource(IPageLayoutEngine& engine = BuiltInPageLayoutEngine()) : engine_(engine) {}

  // True only for kPdfPageSourceId; writes nothing.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return id == kPdfPageSourceId; }

  uint32_t GetType() override { return 0; }
  bool SetWorkFolder(IPdfWideString* folder) override;
  uint32_t Reserved7() override { return 0; }
  void Close(void* reserved) override;
  bool SetDocument(IPdfDocument* document) override;
  // SetDocument for the library's own document, whose engine document it
  // takes without a query.
  void BindDocument(CPdfDocument& document);
  // True when pages are laid out by the library's own layout engine, the
  // only one made to lay out pages of several documents side by side.
  bool UsesBuiltInEngine() const { return &engine_ == &BuiltInPageLayoutEngine(); }
  // True when the layout numbers each page's elements on its own for this
  // source's output kind (layout/model's NumbersPagesOnTheirOwn), so that
  // pages laid out side by side hand no counter on.
  bool NumbersPagesOnTheirOwn() const;
  ILayoutPageObject* GetPage(int32_t index, void* reserved) override;
  bool SetOutputType(uint32_t type) override;
  bool SetNoLayout(uint32_t noLayout) override;
  bool SetDpi(float dpi) override;
  bool SetOcrParams(IPdfUnknown* ocrParams) override;
  IOcrFileConverter* CreateOcrFileConverter(IPdfUnknown* ocrParams) override;
  bool SetLinksEnabled(uint32_t enabled) override;
  bool SetKeepRasters(uint32_t keep) override;
  bool SetRasterizeTextOption(uint32_t option) override;
  ILayoutPageObject* GetPageRegion(int32_t index, float left, float right, float bottom, float top) override;
  ISolidConversionFacade* CreateSolidConverter() override;

  const CPageSourceSettings& Settings() const { return settings_; }

  // A new page source over the same layout core with this source's layout
  // settings, bound to `document` and `workFolder`, its context built for
  // the current output kind; null when it cannot be bound. Not for a source
  // with OCR on: the OCR objects are not copied.
  CPdfPageSource* CopyFor(IPdfDocument* document, const std::wstring& workFolder) const;
  // The number of pages the layout context counts as laid out before the
  // next one.
  void SetPagesDone(uint32_t count);
  // Hooks run around each page's element extraction (see
  // IPageLayoutContext::SetExtractionHooks) by the current context.
  void SetExtractionHooks(std::function<void(uint64_t&)> takeBase, std::function<void(uint64_t)> passCounter);
  // See IPageLayoutContext::LetGoOfPageImage.
  void LetGoOfPageImage();

 private:
  // Drops the context, then the OCR parameter object, then the document.
  ~CPdfPageSource() override;
  void Bind(IPdfDocument* document, CEngineDocument* engine);
  void RebuildContext();
  ILayoutPageObject* ServePage(const std::shared_ptr<CEnginePage>& page);

  IPageLayoutEngine& engine_;
  PdfRef<IPdfDocument> document_;
  CPageSourceSettings settings_;
};

// The output kind of the layout core for a DocumentObjectType code; 0 for a
// code that has none (0, 14 and values above 15).
int32_t OutputKindForType(uint32_t type);

// A new page source over the built-in layout core, for the document-object
// factory; null with the last error 0x8007000e when it cannot be allocated.
IDocumentObject* NewPdfPageSource();
