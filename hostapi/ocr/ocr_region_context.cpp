/*
 * Runs one OCR request for a rectangle of a page. RenderPageRegion starts the context's processor,
 * RenderRegionImage draws the rectangle as displayed into a temporary image, and the processor
 * recognises it. ExportAndImport then brings the recognised page into the destination document as
 * an object list, and PlaceObjects moves its objects from the origin onto the rectangle. The steps
 * share the processor and must run in this order, because ExportAndImport closes the engine
 * document once the export is written.
 */
#include "hostapi/ocr/ocr_region_context.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "api/logger.h"
#include "api/pdf_factory.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_renderer.h"
#include "api/utf8_conversion.h"
#include "hostapi/ocr/ocr_file_helpers.h"
#include "hostapi/ocr/ocr_region_object_list.h"
#include "hostapi/ocr/ocr_trace.h"
#include "hostapi/base/engine_access.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

constexpr double kFirstScale = 4.0;
// Bounds width times height, not either side: 31457280 pixels at four bytes each take 125829120
// bytes.
constexpr int64_t kMaxRegionPixels = 31457280;
// Counts the retries after the first attempt, so CreateBitmap runs at most six times.
constexpr int kCreateRetries = 5;

void Warn(const std::string& text) { OcrTrace(nsUtility::kLogWarning, text); }
void Error(const std::string& text) { OcrTrace(nsUtility::kLogError, text); }

// Streams its arguments in the stream's default format.
template <typename... Parts>
std::string Text(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

// Removes a temporary file when it goes out of scope.
class CTempFile {
 public:
  CTempFile() = default;
  ~CTempFile() { RemoveTempFile(path_); }
  CTempFile(const CTempFile&) = delete;
  CTempFile& operator=(const CTempFile&) = delete;
  std::wstring* Path() { return &path_; }
  void Remove() {
    RemoveTempFile(path_);
    path_.clear();
  }

 private:
  std::wstring path_;
};

// The displayed region rendered into a BMP and handed to the processor;
// false on any failure (traced).
bool RenderRegionImage(COcrRegionContext* context, const PdfRect& region, COcrPdfProcessor* processor,
                       CTempFile* image) {
  IPdfPage* page = context->Page();
  int fd = -1;
  if (!MakeTempFilePathW(image->Path(), &fd)) return false;
  struct FdCloser {
    int* fd;
    ~FdCloser() {
      if (*fd >= 0) close(*fd);
    }
  } fdCloser{&fd};

  Warn(Text("RenderPageRegion(Input OCR Region): Left=", region.left, ",Right=", region.right, ",Top=", region.top,
            ",Bottom=", region.bottom));
  const PdfRect box = page->GetMediaBox();
  const int32_t rotate = page->GetRotate();
  Warn(Text("RenderPageRegion(Input PageBox): Left=", box.left, ",Right=", box.right, ",Top=", box.top,
            ",Bottom=", box.bottom));

  const double pw = double{box.right} - box.left;
  const double ph = double{box.top} - box.bottom;
  const double rw = double{region.right} - region.left;
  const double rh = double{region.top} - region.bottom;
  // A quarter turn swaps the displayed sides, so a region 200 wide and 100 high is drawn 100 wide
  // and 200 high.
  const bool quarter = rotate == 90 || rotate == 270;
  const double shownPageW = quarter ? ph : pw;
  const double shownPageH = quarter ? pw : ph;
  const double shownW = quarter ? rh : rw;
  const double shownH = quarter ? rw : rh;
  double px = box.left, py = box.top, rx = region.left, ry = region.top, offsetX = 0, offsetY = 0;
  // px, py and rx, ry are the page and region corners that appear at the top left once the page is
  // turned. The offsets shift the page so that the region's corner lands on the bitmap's origin,
  // and are zero or negative for a region inside the page. Unrotated, with page left 0 and top 792
  // and region left 100 and top 700, they are -100 and -92, or -400 and -368 pixels at scale 4.
  switch (rotate) {
    case 90:
      px = box.bottom, py = box.left, rx = region.bottom, ry = region.left;
      offsetX = px - rx, offsetY = py - ry;
      break;
    case 180:
      px = box.right, py = box.bottom, rx = region.right, ry = region.bottom;
      offsetX = rx - px, offsetY = py - ry;
      break;
    case 270:
      px = box.top, py = box.right, rx = region.top, ry = region.right;
      offsetX = rx - px, offsetY = ry - py;
      break;
    default:
      offsetX = px - rx, offsetY = ry - py;
      break;
  }
  Warn(Text("RenderPageRegion(Page): x=", px, ",y=", py, ",w=", shownPageW, ",h=", shownPageH));
  Warn(Text("RenderPageRegion(Region): x=", rx, ",y=", ry, ",w=", shownW, ",h=", shownH));

  // Sizes in pixels, kept in 64 bits; anything that is not a finite size
  // of at least one pixel ends the request.
  auto pixels = [](double points, double scale) -> int64_t {
    double value = std::trunc(points * scale);
    // The 1e9 ceiling keeps each side within 32 bits and the product of two sides, at most 1e18,
    // within 64 bits.
    if (!std::isfinite(value) || value < 1 || value > 1e9) return 0;
    return static_cast<int64_t>(value);
  };
  double scale = kFirstScale;
  int64_t height = pixels(shownH, scale);
  int64_t width = pixels(shownW, scale);
  if (width == 0 || height == 0) return false;

  PdfRef<IPdfFactory> factory(CreateFactoryInternal());
  PdfRef<IPdfRenderer> renderer(factory ? factory->CreateRenderer() : nullptr);
  if (!renderer) return false;

  PdfRef<IPdfBitmapObject> bitmap;
  int retries = kCreateRetries;
  // The scale falls until the area fits the limit and the bitmap can be created. A region of 2000
  // by 2000 points wants 8000 by 8000 pixels, which is too many, so steps of 0.1 bring the scale
  // to about 2.8, near 5600 by 5600. Only failed creations use up retries, each lowering the scale
  // by 0.2.
  for (;;) {
    if (width * height <= kMaxRegionPixels) {
      bitmap = PdfRef<IPdfBitmapObject>(
          renderer->CreateBitmap(kPdfBitmapRgb32, static_cast<int32_t>(width), static_cast<int32_t>(height), 0));
      if (bitmap || retries == 0) break;
      --retries;
      scale -= 0.2;
    } else {
      scale -= 0.1;
    }
    height = pixels(shownH, scale);
    width = pixels(shownW, scale);
    // A side that reaches no pixel cannot be rendered at any lower scale.
    if (width == 0 || height == 0 || scale <= 0) break;
  }
  if (!bitmap) {
    Error(Text("Failed To create pixmap: width = ", width, "; height = ", height, "; scale = ", scale));
    return false;
  }
  Error(Text("Succeed To create pixmap: width = ", width, "; height = ", height, "; scale = ", scale));
  bitmap->Clear(0xFFFFFFFF);

  const auto startX = static_cast<int32_t>(std::trunc(offsetX * scale));
  const auto startY = static_cast<int32_t>(std::trunc(offsetY * scale));
  const auto sizeX = static_cast<int32_t>(std::trunc(shownPageW * scale));
  const auto sizeY = static_cast<int32_t>(std::trunc(shownPageH * scale));
  // The matrix maps the whole displayed page, not just the region; whatever lies outside the
  // region falls off the bitmap.
  const PdfMatrix matrix = page->GetDisplayMatrix(startX, startY, sizeX, sizeY, 0);
  PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
  Warn(Text("GetDisplayMatrix: offsetX=", startX, ",OffsetY=", startY, ",pageWidth=", sizeX, ",pageHeight=", sizeY));
  Warn(Text("Display Matrix: a=", matrix.a, ",b=", matrix.b, ",c=", matrix.c, ",d=", matrix.d, ",e=", matrix.e,
            ",f=", matrix.f));
  if (!target || !renderer->RenderPage(page, kPdfRenderContent | kPdfRenderWidgets | kPdfRenderAnnotations, 0,
                                       target.Get(), matrix, nullptr)) {
    Error("Failed To Render Region Page");
    return false;
  }
  const uint8_t* buffer = bitmap->GetBuffer();
  // The save below takes width * height * 4 bytes in one run, so the rows must follow each other
  // without padding.
  if (!buffer || bitmap->GetPitch() != static_cast<uint32_t>(width) * 4) return false;
  const uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
  const int descriptor = fd;
  // Disarms fdCloser before the descriptor is handed on, so leaving this function does not close
  // it as well.
  fd = -1;
  if (!ztOCR::SaveImageToDescriptor(descriptor, buffer, count, static_cast<int32_t>(width),
                                    static_cast<int32_t>(height)))
    return false;

  // A PDF point is 1/72 inch, so pixels per point times 72 gives dots per inch: scale 4 gives 288,
  // and 400 pixels at 288 dpi are 100 points again, which keeps the recognised page as large as
  // the region. This must come after Init, which resets the resolution, and before AddImageFile,
  // which passes it on.
  processor->set_dpi(static_cast<int64_t>(std::trunc(scale * 72.0)));
  std::string name;
  WideToUtf8(image->Path()->data(), image->Path()->size(), &name);
  Warn("Temp File Path:" + name);
  if (!processor->AddImageFile(*image->Path())) {
    Error("Failed To Add Image into Processor");
    return false;
  }
  if (PdfRef<IPdfPageRenderCache> cache{page->GetRenderCache()}) cache->ClearCache();
  return true;
}

// The recognised page copied into the page's document, as a list; null
// on failure (traced).
IPdfPageObjectList* ExportAndImport(COcrRegionContext* context, COcrPdfProcessor* processor) {
  Warn("ExportContentList");
  CEnginePage* enginePage = GetEnginePage(context->Page());
  CTempFile pdf;
  if (!enginePage || !MakeTempFilePathW(pdf.Path()) || !processor->ExportPDFFile(*pdf.Path())) {
    Warn("Export PDF Failed");
    return nullptr;
  }
  processor->Close();
  CTempPdfHolder temp;
  if (OpenTempPdf(&temp, *pdf.Path(), "", 0) != 1) {
    Warn("Open Temp PDF Failed");
    return nullptr;
  }
  PdfRef<IPdfPages> pages(temp.document->GetPages());
  CEngineDocument* destination = enginePage->GetDocument();
  if (!pages || !destination || !destination->GetPdfDocument()) {
    Warn("Temp PDF Page or Dest Document Invalid");
    return nullptr;
  }
  CEnginePage* tempPage = nullptr;
  {
    PdfRef<IPdfPage> first(pages->GetPage(0));
    tempPage = first ? GetEnginePage(first.Get()) : nullptr;
  }
  if (!tempPage || !tempPage->GetPlatformPage()) {
    Warn("Temp PDF Page Invalid");
    return nullptr;
  }
  // The page must be copied while the temporary document is still open; the copy is made for the
  // destination and is used after the source is closed.
  std::unique_ptr<CPdfiumPage> imported = ImportPage(destination->GetPdfDocument(), tempPage->GetPlatformPage());
  if (!imported) {
    Warn("Dest Temp PDF Page Invalid");
    return nullptr;
  }
  // The reference to the page collection goes before the document it came from is closed.
  pages.Reset();
  CloseTempPdf(&temp);
  return NewOcrRegionObjectList(destination, std::move(imported));
}

// Turns the imported objects onto the region.
void PlaceObjects(IPdfPageObjectList* result, IPdfPage* page, const PdfRect& region, int32_t detected) {
  CPdfiumPageObjects* objects = GetEnginePageObjectList(result);
  CEnginePage* enginePage = GetEnginePage(page);
  if (!objects || !enginePage) return;
  const CPdfiumRect box = enginePage->GetMediaBox();
  const float w = box.right - box.left;
  const float h = box.top - box.bottom;
  // The turns add up and wrap: a page rotated by 270 with text turned another 180 gives 90. Any
  // sum other than 90, 180 or 270 is placed without a turn.
  const int r = (enginePage->GetRotate() + detected) % 360;
  CPdfiumMatrix matrix;
  // The recognised page starts at the origin. A turned page is first shifted and then rotated, and
  // the shift is chosen so that the rotation lands it on the region. With a page of 600 by 800, a
  // half turn and a region from 100,500 to 300,600, the shift is 300,200: corner 0,0 goes to
  // 300,200 and then to 300,600, the region's upper right corner.
  switch (r) {
    case 90:
      matrix.Concat(CPdfiumMatrix(1, 0, 0, 1, region.bottom, w - region.right));
      matrix.Concat(CPdfiumMatrix(0, 1, -1, 0, w, 0));
      break;
    case 180:
      matrix.Concat(CPdfiumMatrix(1, 0, 0, 1, w - region.right, h - region.top));
      matrix.Concat(CPdfiumMatrix(-1, 0, 0, -1, w, h));
      break;
    case 270:
      matrix.Concat(CPdfiumMatrix(1, 0, 0, 1, h - region.top, region.left));
      matrix.Concat(CPdfiumMatrix(0, -1, 1, 0, 0, h));
      break;
    default:
      matrix.Concat(CPdfiumMatrix(1, 0, 0, 1, region.left, region.bottom));
      break;
  }
  Warn(Text("(Rotate:", r, ")Tranform Matrix:a=", matrix.a, ",b=", matrix.b, ",c=", matrix.c, ",d=", matrix.d,
            ",e=", matrix.e, ",f=", matrix.f));
  for (PdfiumObjectPosition at = objects->GetHeadPosition(); at; at = CPdfiumPageObjects::GetNextPosition(at)) {
    if (CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(at)) object->Transform(matrix);
  }
}

}  // namespace

COcrRegionContext::COcrRegionContext(ocr::IOcrEngine* engine, IPdfPage* page, CProcessParams* params)
    : engine_(engine), processor_(MakeOcrPdfProcessor(engine, params)) {
  // PdfRef takes over a reference without adding one, so AddRef comes first and the caller keeps
  // its own.
  if (page) page->AddRef();
  page_ = PdfRef<IPdfPage>(page);
}

COcrRegionContext::~COcrRegionContext() = default;

void ConfigureRegionExportParams(ocr::IOcrParams* exportParams, uint32_t exportMode, int32_t value) {
  if (!exportParams) return;
  exportParams->SetValue(19, static_cast<int32_t>(exportMode));
  exportParams->SetValue(9, 0);
  {
    ocr::OcrPtr<ocr::IOcrObject> first;
    // Each sub-object is optional: when the engine gives none, its settings are left out. The cast
    // is unchecked, so the numbers 28 and 27 must name objects that are themselves parameter sets.
    if (exportParams->GetObject(28, first.Out()) >= 0 && first) {
      auto* params = static_cast<ocr::IOcrParams*>(first.Get());
      params->SetValue(14, 1);
      params->SetValue(12, 1);
    }
  }
  ocr::OcrPtr<ocr::IOcrObject> second;
  if (exportParams->GetObject(27, second.Out()) >= 0 && second)
    static_cast<ocr::IOcrParams*>(second.Get())->SetValue(10, value);
}

IPdfPageObjectList* RenderPageRegion(COcrRegionContext* context, const PdfRect& region, IPdfProgress* progress) {
  Warn("OCRRegion");
  if (!context) return nullptr;
  std::shared_ptr<COcrPdfProcessor> processor = context->Processor();
  if (progress) progress->SetRange(0.0f, 1.0f);
  // Every return from here on goes through end, so the processor is closed whether the request
  // succeeds or not.
  auto end = [&](IPdfPageObjectList* result) {
    if (processor) processor->Close();
    return result;
  };
  if (!context->Page() || !processor || !processor->Init()) {
    Warn("OCR Region Failed Because Init Failed");
    return end(nullptr);
  }
  if (progress) progress->SetPosition(0.25f);
  Warn("RenderPageRegion");
  // The engine reads the image again when it recognises and exports it,
  // so the file stays until the export is done.
  CTempFile image;
  if (!RenderRegionImage(context, region, processor.get(), &image)) {
    image.Remove();
    Warn("OCR Region Failed Because Render Image Failed");
    return end(nullptr);
  }
  if (progress) progress->SetPosition(0.5f);
  if (!processor->Process()) {
    Warn("OCR Region Failed Because Process Failed");
    return end(nullptr);
  }
  // Has to be read before ExportAndImport, which closes the engine document that the layout comes
  // from.
  const int32_t detected = processor->GetDetectedRotation();
  if (progress) progress->SetPosition(0.75f);
  IPdfPageObjectList* result = ExportAndImport(context, processor.get());
  image.Remove();
  if (progress) progress->SetPosition(1.0f);
  if (result) PlaceObjects(result, context->Page(), region, detected);
  return end(result);
}
