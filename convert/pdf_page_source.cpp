/*
 * Serves pages of one bound document as laid-out page objects and hands out the converters that go
 * with it. Options are kept in settings_ and passed on to the layout context when one exists, so
 * they may be set before or after it is built. The document is bound first; SetOutputType then
 * builds a context opened on it, and GetPage or GetPageRegion fetch an engine page that ServePage
 * lays out in that context. CopyFor repeats this setup for another document object with a work
 * folder of its own.
 */
#include "convert/pdf_page_source.h"

#include <cmath>
#include <limits>
#include <new>

#include "api/last_error.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page_object.h"
#include "ocr/whole_file/ocr_file_converter.h"
#include "ocr/engine/ocr_params_object.h"
#include "convert/sdk/solid_conversion_facade.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace {

// Output kinds of the layout core by DocumentObjectType code 1 to 15.
constexpr int32_t kOutputKinds[16] = {0, 4, 8, 6, 2, 1, 7, 10, 11, 5, 3, 4, 9, 12, 0, 7};
// Codes with an output kind: bit (code - 1).
constexpr uint32_t kAcceptedCodes = 0x5fff;

// Interface id of objects that are not the library's OCR parameter objects.
constexpr PdfInterfaceId kForeignOcrParamsId = {
    0xD57AC712, 0x7EAF, 0x48C6, {0xB5, 0xBD, 0xCA, 0x2E, 0x7F, 0x31, 0x78, 0x58}};

// A resolution truncated toward zero, kept inside the integer range.
int32_t ResolutionToInt(float dpi) {
  // Written as a negated comparison so that NaN, like zero and negative values, gives 0.
  if (!(dpi > 0.0f)) return 0;
  // The largest int32_t becomes 2147483648 as a float, so the test must include equality: casting
  // that value to int32_t would be undefined.
  if (dpi >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(dpi));
}

// The library's OCR parameter object behind `object`; null for any other.
COcrParamsObject* LibraryOcrParams(IPdfUnknown* object) {
  // An object that answers to the foreign interface id is turned away before AsOcrParamsObject
  // sees it.
  if (!object || object->QueryInterface(kForeignOcrParamsId, nullptr)) return nullptr;
  return AsOcrParamsObject(object);
}

}  // namespace

int32_t OutputKindForType(uint32_t type) {
  // The range check comes first because it keeps the shift between 0 and 14. Type 3 tests bit 2,
  // which is set, and gives kind 6; type 14 tests bit 13, which is clear in 0x5fff, and gives 0,
  // meaning no kind.
  if (type < 1 || type > 15 || !(kAcceptedCodes & (1u << (type - 1)))) return 0;
  return kOutputKinds[type];
}

CPdfPageSource::~CPdfPageSource() {
  // The context goes first, since it was given the engine document and the OCR objects; the
  // document goes last.
  settings_.context.reset();
  settings_.ocrObject.Reset();
  settings_.ocrParams = nullptr;
  document_.Reset();
}

bool CPdfPageSource::SetWorkFolder(IPdfWideString* folder) {
  if (!folder) return false;
  settings_.imageFolder = ReadWideArgument(folder);
  if (settings_.context) settings_.context->SetDebugFolder(settings_.imageFolder);
  return true;
}

void CPdfPageSource::Close(void*) {
  settings_.context.reset();
  settings_.ocrObject.Reset();
  settings_.ocrParams = nullptr;
  // The source outlives this call, and a null engine document is what makes later page requests
  // return null.
  settings_.engineDocument = nullptr;
  document_.Reset();
}

bool CPdfPageSource::SetDocument(IPdfDocument* document) {
  if (!document) return false;
  CEngineDocument* engine = GetEngineDocumentWrapper(document);
  // Both checks come before Bind, so a refused document leaves the earlier binding as it was.
  if (!engine) return false;
  Bind(document, engine);
  return true;
}

void CPdfPageSource::BindDocument(CPdfDocument& document) { Bind(&document, document.GetEngineDocument()); }

void CPdfPageSource::Bind(IPdfDocument* document, CEngineDocument* engine) {
  // A context that already exists is not told of the new document; it stays with the one it was
  // opened on until RebuildContext runs.
  document_ = PdfRef<IPdfDocument>::Share(document);
  settings_.engineDocument = engine;
}

void CPdfPageSource::RebuildContext() {
  // The old context is dropped before a new one is made, so if NewContext fails or throws, the
  // source is left with none.
  settings_.context.reset();
  std::shared_ptr<IPageLayoutContext> context = engine_.NewContext(settings_.engineNames);
  if (!context) return;
  context->OpenDocument(settings_.engineDocument);
  context->SetDebugFolder(settings_.imageFolder);
  context->SetOutputKind(settings_.outputKind);
  context->SetLayoutEnabled(settings_.noLayout ? 0 : 1);
  context->SetResolution(ResolutionToInt(settings_.resolution));
  context->SetOcrEnabled(static_cast<uint32_t>(settings_.ocrEnabled));
  context->SetOcrObject(settings_.ocrObject.Get());
  context->SetOcrParams(settings_.ocrParams);
  context->SetLinksEnabled(settings_.linksEnabled);
  context->SetKeepRasters(settings_.keepRasters);
  context->SetRasterizeTextOption(settings_.rasterizeText);
  // Stored only once fully set up, so an exception from a call above never leaves a
  // half-configured context behind. Page counts and extraction hooks are not in settings_ and must
  // be given again after a rebuild.
  settings_.context = std::move(context);
}

bool CPdfPageSource::NumbersPagesOnTheirOwn() const {
  // The leading :: picks the free function; without it the name would find this member, which
  // takes no argument.
  return ::NumbersPagesOnTheirOwn(static_cast<uint32_t>(settings_.outputKind));
}

bool CPdfPageSource::SetOutputType(uint32_t type) {
  try {
    // The context is rebuilt even when the type turns out to be unknown, at first with the
    // previous output kind.
    RebuildContext();
  } catch (...) {
    // Without a context pages come back null, which the task reports.
    settings_.context.reset();
  }
  // An unknown type keeps the previous kind, and the call still succeeds.
  int32_t kind = OutputKindForType(type);
  if (kind != 0) {
    settings_.outputKind = kind;
    if (settings_.context) settings_.context->SetOutputKind(kind);
  }
  return true;
}

bool CPdfPageSource::SetNoLayout(uint32_t noLayout) {
  settings_.noLayout = static_cast<int32_t>(noLayout);
  if (settings_.context) settings_.context->SetLayoutEnabled(noLayout ? 0 : 1);
  return true;
}

bool CPdfPageSource::SetDpi(float dpi) {
  // The unrounded value is kept and truncated only on its way to the context, so 299.9 reaches it
  // as 299 both here and after a rebuild.
  settings_.resolution = dpi;
  if (settings_.context) settings_.context->SetResolution(ResolutionToInt(dpi));
  return true;
}

bool CPdfPageSource::SetOcrParams(IPdfUnknown* ocrParams) {
  settings_.ocrObject = PdfRef<IPdfUnknown>::Share(ocrParams);
  // The settings of the previous object go with it.
  settings_.ocrParams = nullptr;
  // Any object turns OCR on, also a foreign one, for which ocrParams stays null.
  settings_.ocrEnabled = ocrParams ? 1 : 0;
  if (COcrParamsObject* own = LibraryOcrParams(ocrParams)) settings_.ocrParams = own->GetProcessParams();
  if (settings_.context) {
    settings_.context->SetOcrObject(settings_.ocrObject.Get());
    settings_.context->SetOcrEnabled(static_cast<uint32_t>(settings_.ocrEnabled));
    settings_.context->SetOcrParams(settings_.ocrParams);
  }
  return true;
}

IOcrFileConverter* CPdfPageSource::CreateOcrFileConverter(IPdfUnknown* ocrParams) {
  COcrParamsObject* own = LibraryOcrParams(ocrParams);
  if (!own) return nullptr;
  try {
    // Works from the argument alone, not from the stored OCR settings. An engine not loaded yet is
    // passed as null, with the process parameters beside it.
    auto converter = CreateOcrConverter(own->IsEngineLoaded() ? own->GetEngine() : nullptr,
                                        own->GetProcessParams());
    if (!converter) return nullptr;
    return new COcrFileConverter(std::move(converter));
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  } catch (...) {
  }
  return nullptr;
}

bool CPdfPageSource::SetLinksEnabled(uint32_t enabled) {
  settings_.linksEnabled = static_cast<uint8_t>(enabled);
  if (settings_.context) settings_.context->SetLinksEnabled(settings_.linksEnabled);
  return true;
}

bool CPdfPageSource::SetKeepRasters(uint32_t keep) {
  settings_.keepRasters = static_cast<uint8_t>(keep);
  if (settings_.context) settings_.context->SetKeepRasters(settings_.keepRasters);
  return true;
}

bool CPdfPageSource::SetRasterizeTextOption(uint32_t option) {
  settings_.rasterizeText = static_cast<uint8_t>(option);
  if (settings_.context) settings_.context->SetRasterizeTextOption(settings_.rasterizeText);
  return true;
}

CPdfPageSource* CPdfPageSource::CopyFor(IPdfDocument* document, const std::wstring& workFolder) const {
  // A source with OCR on is not copied, which is why no OCR setting appears among those carried
  // over below.
  if (settings_.ocrEnabled) return nullptr;
  PdfRef<CPdfPageSource> copy(new (std::nothrow) CPdfPageSource(engine_));
  if (!copy) return nullptr;
  CPageSourceSettings& to = copy->settings_;
  to.outputKind = settings_.outputKind;
  to.imageFolder = workFolder;
  to.noLayout = settings_.noLayout;
  to.resolution = settings_.resolution;
  to.linksEnabled = settings_.linksEnabled;
  to.keepRasters = settings_.keepRasters;
  to.rasterizeText = settings_.rasterizeText;
  to.engineNames = settings_.engineNames;
  // The document must be bound before RebuildContext, which opens the new context on it. The early
  // returns release the copy through its PdfRef; Detach hands that reference to the caller.
  if (!copy->SetDocument(document)) return nullptr;
  copy->RebuildContext();
  if (!copy->settings_.context) return nullptr;
  return copy.Detach();
}

void CPdfPageSource::SetPagesDone(uint32_t count) {
  if (settings_.context) settings_.context->SetPagesDone(count);
}

void CPdfPageSource::SetExtractionHooks(std::function<void(uint64_t&)> takeBase,
                                        std::function<void(uint64_t)> passCounter) {
  // Without a context the hooks are dropped, not kept for a later one.
  if (settings_.context) settings_.context->SetExtractionHooks(std::move(takeBase), std::move(passCounter));
}

void CPdfPageSource::LetGoOfPageImage() {
  if (settings_.context) settings_.context->LetGoOfPageImage();
}

ILayoutPageObject* CPdfPageSource::ServePage(const std::shared_ptr<CEnginePage>& page) {
  if (!page) return nullptr;
  std::shared_ptr<CLayoutPage> laidOut;
  try {
    // Shared last step of GetPage and GetPageRegion. A layout that throws counts as a page that
    // cannot be served and gives null; only a failed allocation of the page object sets the last
    // error here.
    laidOut = engine_.LoadPage(settings_.engineDocument, page, settings_.context);
  } catch (...) {
    return nullptr;
  }
  if (!laidOut) return nullptr;
  auto* object = new (std::nothrow) CLayoutPageObject(std::move(laidOut));
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

ILayoutPageObject* CPdfPageSource::GetPage(int32_t index, void*) {
  // Indexes count from 0: a document of 10 pages accepts 0 to 9.
  if (!settings_.engineDocument || index < 0 || index >= settings_.engineDocument->GetPageCount())
    return nullptr;
  std::shared_ptr<CEnginePage> page;
  try {
    page = settings_.engineDocument->GetPage(index);
  } catch (...) {
    return nullptr;
  }
  return ServePage(page);
}

ILayoutPageObject* CPdfPageSource::GetPageRegion(int32_t index, float left, float right, float bottom,
                                                 float top) {
  if (!settings_.engineDocument || index < 0 || index >= settings_.engineDocument->GetPageCount())
    return nullptr;
  std::shared_ptr<CEnginePage> page;
  try {
    page = settings_.engineDocument->GetCroppedPage(index, CPdfiumRect::FromLRBT(left, right, bottom, top));
  } catch (...) {
    return nullptr;
  }
  return ServePage(page);
}

ISolidConversionFacade* CPdfPageSource::CreateSolidConverter() {
  try {
    // The nothrow form covers only the allocation; the surrounding try catches what the
    // constructor throws, which is also reported as out of memory.
    auto* facade = new (std::nothrow) CSolidConversionFacade();
    if (!facade) SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return facade;
  } catch (...) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
}

IDocumentObject* NewPdfPageSource() {
  auto* source = new (std::nothrow) CPdfPageSource();
  if (!source) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return source;
}
