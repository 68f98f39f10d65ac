#pragma once

// What the page source needs of the layout core: a layout context per
// output type, bound to the document and given every layout setting, and
// pages laid out through it. The page source talks to the layout core only
// through these two interfaces, so that tests can record what it asks for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CEngineDocument;
class CEnginePage;
class CLayoutPage;
struct CProcessParams;
class IPdfUnknown;

// One layout context: the per-conversion state of the layout core.
class IPageLayoutContext {
 public:
  virtual ~IPageLayoutContext() = default;
  // Binds the document (page count, document information).
  virtual void OpenDocument(CEngineDocument* document) = 0;
  // The folder for page bitmap dumps; empty writes none.
  virtual void SetDebugFolder(const std::wstring& folder) = 0;
  // Output kind 1 to 11: selects the per-page pipeline.
  virtual void SetOutputKind(int32_t kind) = 0;
  // 0 makes every page take its kind's no-layout path.
  virtual void SetLayoutEnabled(uint32_t enabled) = 0;
  // Dots per inch of page images.
  virtual void SetResolution(int32_t dpi) = 0;
  virtual void SetOcrEnabled(uint32_t enabled) = 0;
  // The host's OCR parameter object (not referenced) and its recognition
  // settings (may be null).
  virtual void SetOcrObject(IPdfUnknown* object) = 0;
  virtual void SetOcrParams(CProcessParams* params) = 0;
  virtual void SetLinksEnabled(uint8_t enabled) = 0;
  // 0 empties each page's raster image list after layout.
  virtual void SetKeepRasters(uint8_t keep) = 0;
  virtual void SetRasterizeTextOption(uint8_t option) = 0;
  // The number of pages counted as laid out before the next one (a
  // context that lays out only some of a conversion's pages is told where
  // the next page stands).
  virtual void SetPagesDone(uint32_t) {}
  // Hand the context's element order counter on around each page's
  // element extraction: once set, a page numbers its elements from 0,
  // `takeBase` gives where the previous page left the counter (and may
  // wait for it), the page's numbers are moved on by it and `passCounter`
  // sees where the page left the counter.
  virtual void SetExtractionHooks(std::function<void(uint64_t&)>, std::function<void(uint64_t)>) {}
  // Lets go of the renderer of the page laid out last, and with it of its
  // page image, for a page that needs neither any more.
  virtual void LetGoOfPageImage() {}
};

class IPageLayoutEngine {
 public:
  virtual ~IPageLayoutEngine() = default;
  // A new context; `ocrEngineNames` go to its OCR engine registry.
  virtual std::shared_ptr<IPageLayoutContext> NewContext(const std::vector<std::string>& ocrEngineNames) = 0;
  // `page` of `document` laid out by `context`, or with its geometry only
  // when `context` is empty; empty when the page could not be laid out.
  virtual std::shared_ptr<CLayoutPage> LoadPage(CEngineDocument* document, const std::shared_ptr<CEnginePage>& page,
                                                const std::shared_ptr<IPageLayoutContext>& context) = 0;
};

// The layout core of this build.
IPageLayoutEngine& BuiltInPageLayoutEngine();
