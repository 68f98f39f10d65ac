// The two recognition runs of COcrSession.

#include <unistd.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "api/pdf_factory.h"
#include "api/public/pdf_renderer.h"
#include "api/utf8_conversion.h"
#include "hostapi/ocr/ocr_file_helpers.h"
#include "hostapi/ocr/ocr_session.h"
#include "hostapi/ocr/ocr_session_callback.h"
#include "ocr/engine/abbyy_exception.h"
#include "platform/ocr/ocr_counted.h"

namespace {

using ocr::OcrPtr;

// The largest page bitmap a run renders: 1 GiB of 32-bit pixels.
constexpr int64_t kMaxPageBitmapBytes = int64_t{1} << 30;

// Removes a temporary file when it goes out of scope, unless it was
// removed already.
class CTempFileGuard {
 public:
  CTempFileGuard() = default;
  ~CTempFileGuard() { RemoveTempFile(path_); }
  CTempFileGuard(const CTempFileGuard&) = delete;
  CTempFileGuard& operator=(const CTempFileGuard&) = delete;

  std::wstring* Path() { return &path_; }
  // Removes the file now; false when it could not be removed.
  bool Remove() {
    std::string name;
    WideToUtf8(path_.data(), path_.size(), &name);
    path_.clear();
    return std::remove(name.c_str()) == 0;
  }

 private:
  std::wstring path_;
};

// The events advised on an engine document, unadvised when it goes out
// of scope.
class CAdvice {
 public:
  CAdvice() = default;
  ~CAdvice() { Undo(); }
  CAdvice(const CAdvice&) = delete;
  CAdvice& operator=(const CAdvice&) = delete;

  bool Make(ocr::IOcrDocument* document, ocr::IOcrCallback* events) {
    uint32_t cookie = 0;
    if (document->Advise(events, &cookie) < 0) return false;
    document_ = document;
    cookie_ = cookie;
    return true;
  }
  void Undo() {
    if (document_) document_->Unadvise(cookie_);
    document_ = nullptr;
  }

 private:
  ocr::IOcrDocument* document_ = nullptr;
  uint32_t cookie_ = 0;
};

// Closes an engine document once, on the way out or when asked.
class CDocumentCloser {
 public:
  explicit CDocumentCloser(ocr::IOcrDocument* document) : document_(document) {}
  ~CDocumentCloser() {
    if (document_) document_->Close();
  }
  CDocumentCloser(const CDocumentCloser&) = delete;
  CDocumentCloser& operator=(const CDocumentCloser&) = delete;
  void Close() {
    ocr::IOcrDocument* document = document_;
    document_ = nullptr;
    if (document) CheckFREngineResult(document->Close());
  }

 private:
  ocr::IOcrDocument* document_;
};

// Takes the pages a run inserted out of the document again, unless the
// run kept them.
class CInsertedPages {
 public:
  explicit CInsertedPages(IPdfPages* pages) : pages_(pages) {}
  ~CInsertedPages() {
    for (auto it = inserted_.rbegin(); it != inserted_.rend(); ++it) pages_->RemovePage(it->Get());
  }
  CInsertedPages(const CInsertedPages&) = delete;
  CInsertedPages& operator=(const CInsertedPages&) = delete;
  void Add(PdfRef<IPdfPage> page) { inserted_.push_back(std::move(page)); }
  void Keep() { inserted_.clear(); }

 private:
  IPdfPages* pages_;
  std::vector<PdfRef<IPdfPage>> inserted_;
};

}  // namespace

// What a run recognises: the pages (zero-based, ascending) and how it
// treats a result of adding an image.
struct COcrSession::RunPlan {
  std::vector<int64_t> pages;
  bool listed = false;  // RecognizePages: only a negative add result fails
  bool everyPage = false;
};

int32_t COcrSession::RecognizeDocument(IPdfDocument* document, IPdfProgress* progress) {
  RunPlan plan;
  plan.everyPage = true;
  return RunGuarded(document, plan, progress);
}

int32_t COcrSession::RecognizePages(IPdfDocument* document, const int64_t* indices, int64_t count,
                                    IPdfProgress* progress) {
  RunPlan plan;
  plan.listed = true;
  if (count < 0 || (count > 0 && !indices)) return -1;
  if (count == 0) {
    plan.everyPage = true;
  } else {
    try {
      plan.pages.assign(indices, indices + count);
    } catch (const std::bad_alloc&) {
      return -1;
    }
  }
  return RunGuarded(document, plan, progress);
}

int32_t COcrSession::RunGuarded(IPdfDocument* document, const RunPlan& plan, IPdfProgress* progress) {
  if (!document || !init_.Engine()) return -1;
  progress_ = progress;
  try {
    return Run(document, plan, progress);
  } catch (const ztOCR::CAbbyyException&) {
    return -1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int32_t COcrSession::Run(IPdfDocument* document, const RunPlan& given, IPdfProgress*) {
  ocr::IOcrEngine* engine = init_.Engine();
  PdfRef<IPdfPages> pages(document->GetPages());
  if (!pages) return -1;
  const int64_t pageCount = pages->GetCount();

  // The pages to recognise, checked before anything is made or changed.
  RunPlan plan = given;
  if (plan.everyPage) {
    plan.pages.clear();
    for (int64_t i = 0; i < pageCount; ++i) plan.pages.push_back(i);
  }
  if (plan.pages.empty()) return -1;
  for (size_t k = 0; k < plan.pages.size(); ++k) {
    if (plan.pages[k] < 0 || plan.pages[k] >= pageCount) return -1;
    if (k > 0 && plan.pages[k] <= plan.pages[k - 1]) return -1;
  }
  const auto n = static_cast<int64_t>(plan.pages.size());

  OcrPtr<ocr::IOcrDocument> engineDocument;
  CheckFREngineResult(engine->CreateDocument(engineDocument.Out()));
  if (!engineDocument) return -1;
  CDocumentCloser closer(engineDocument.Get());

  // Page images are prepared at the resolution they are rendered at, so
  // that the recognised pages keep the original page sizes.
  const double scale = ScaleOf(resolution_);
  const auto imageDpi = static_cast<int32_t>(std::lround(scale * 72.0));
  OcrPtr<ocr::IOcrParams> prepare;
  if (exportMode_ != 2) {
    CheckFREngineResult(engine->CreateParams(ocr::OcrParamsKind::kPrepareImageMode, prepare.Out()));
    if (!prepare) return -1;
    CheckFREngineResult(prepare->SetValue(ocr::kPrepareImageOverwriteResolution, ocr::kOcrTrue));
    CheckFREngineResult(prepare->SetValue(ocr::kPrepareImageDetectOrientation, ocr::kOcrFalse));
    CheckFREngineResult(prepare->SetValue(ocr::kPrepareImageXResolution, imageDpi));
    CheckFREngineResult(prepare->SetValue(ocr::kPrepareImageYResolution, imageDpi));
  }

  PdfRef<IPdfFactory> factory(CreateFactoryInternal());
  PdfRef<IPdfRenderer> renderer(factory ? factory->CreateRenderer() : nullptr);
  if (!renderer) return -1;

  // Positions: each recognised page goes in front of its original, and
  // the originals are then removed from the highest position down.
  std::vector<int64_t> insertAt;
  std::vector<int64_t> removeAt;
  for (int64_t k = 0; k < n; ++k) {
    insertAt.push_back(plan.pages[k] + k);
    removeAt.insert(removeAt.begin(), plan.pages[k] + k + 1);
  }

  // The engine reads a page image again when it recognises and exports
  // the page, so the images stay until the export is done.
  std::list<CTempFileGuard> images;
  int64_t imagesAdded = 0;
  for (int64_t k = 0; k < n; ++k) {
    if (IsCancelled()) return 1;
    PdfRef<IPdfPage> page(pages->GetPage(plan.pages[k]));
    if (!page) return -1;
    float width = 0;
    float height = 0;
    page->GetSize(&width, &height);
    if (!std::isfinite(width) || !std::isfinite(height)) return -1;
    const double pixelWidth = std::trunc(scale * width);
    const double pixelHeight = std::trunc(scale * height);
    if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth * pixelHeight * 4 > static_cast<double>(kMaxPageBitmapBytes))
      return -1;
    const auto w = static_cast<int32_t>(pixelWidth);
    const auto h = static_cast<int32_t>(pixelHeight);
    PdfMatrix matrix = page->GetDisplayMatrix(0, 0, w, h, 0);
    PdfRef<IPdfBitmapObject> bitmap(renderer->CreateBitmap(kPdfBitmapRgb32, w, h, 0));
    if (!bitmap) return -1;
    bitmap->Clear(0xFFFFFFFF);
    PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
    if (!target) return -1;
    if (!renderer->RenderPage(page.Get(), kPdfRenderContent | kPdfRenderWidgets | kPdfRenderAnnotations, 0,
                              target.Get(), matrix, nullptr))
      return -1;
    const uint8_t* pixels = bitmap->GetBuffer();
    const uint64_t byteCount = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
    if (!pixels || bitmap->GetPitch() != static_cast<uint32_t>(w) * 4) return -1;

    // The image step.
    try {
      images.emplace_back();
      CTempFileGuard& image = images.back();
      int fd = -1;
      if (!MakeTempFilePathW(image.Path(), &fd)) return -1;
      if (!ztOCR::SaveImageToDescriptor(fd, pixels, byteCount, w, h)) return -1;
      CFREngineString name(*image.Path());
      ocr::OcrResult added = engineDocument->AddImageFile(name.Get(), prepare.Get(), nullptr);
      if (plan.listed ? added < 0 : added != 0) return -3;
    } catch (const ztOCR::CAbbyyException&) {
      return -3;
    }
    ++imagesAdded;
    target.Reset();
    bitmap.Reset();
    ReportProgress(2000 * (k + 1) / n);
    if (PdfRef<IPdfPageRenderCache> cache{page->GetRenderCache()}) cache->ClearCache();
  }
  if (IsCancelled()) return 1;

  COcrSessionCallback events(this, 20, 1);
  CAdvice advice;
  if (!advice.Make(engineDocument.Get(), &events)) return -1;
  if (IsCancelled()) return 1;

  params_.ApplyPageParams();
  OcrPtr<ocr::IOcrParams> processing;
  CheckFREngineResult(engine->CreateParams(ocr::OcrParamsKind::kDocumentProcessing, processing.Out()));
  if (!processing) return -1;
  {
    OcrPtr<ocr::IOcrParams> pageParams = params_.pageProcessingParams;
    CheckFREngineResult(processing->SetObject(ocr::kDocumentPageProcessing, pageParams.Get()));
  }
  if (engineDocument->Process(processing.Get()) < 0) return 1;

  OcrPtr<ocr::IOcrParams> exportParams;
  CheckFREngineResult(engine->CreateParams(ocr::OcrParamsKind::kPdfExport, exportParams.Out()));
  if (!exportParams) return -1;
  CheckFREngineResult(exportParams->SetValue(19, static_cast<int32_t>(exportMode_)));
  CheckFREngineResult(exportParams->SetValue(9, 0));
  {
    OcrPtr<ocr::IOcrObject> first;
    if (exportParams->GetObject(28, first.Out()) >= 0 && first) {
      auto* params = static_cast<ocr::IOcrParams*>(first.Get());
      params->SetValue(14, 1);
      params->SetValue(12, 1);
    }
    OcrPtr<ocr::IOcrObject> second;
    if (exportParams->GetObject(27, second.Out()) >= 0 && second) {
      auto* params = static_cast<ocr::IOcrParams*>(second.Get());
      if (exportFlag_) params->SetValue(10, 0);
      OcrPtr<ocr::IOcrObject> inner;
      if (params->GetObject(19, inner.Out()) >= 0 && inner) static_cast<ocr::IOcrParams*>(inner.Get())->SetValue(13, 1);
    }
  }

  CTempFileGuard pdf;
  if (!MakeTempFilePathW(pdf.Path())) return -2;
  {
    CFREngineString name(*pdf.Path());
    CheckFREngineResult(engineDocument->Export(name.Get(), ocr::kOcrExportPdf, exportParams.Get()));
  }
  advice.Undo();
  closer.Close();
  engineDocument.Reset();
  images.clear();
  if (IsCancelled()) return 1;

  CTempPdfHolder temp;
  if (OpenTempPdf(&temp, *pdf.Path(), "", 0) != kPdfLoadSuccess) return -4;
  if (IsCancelled()) return 1;
  PdfRef<IPdfPages> tempPages(temp.document->GetPages());
  if (!tempPages) return -5;
  if (tempPages->GetCount() != imagesAdded || imagesAdded != n) return -6;

  CInsertedPages inserted(pages.Get());
  for (int64_t j = 0; j < n; ++j) {
    PdfRef<IPdfPage> recognised(tempPages->GetPage(j));
    if (!recognised) return -6;
    PdfRef<IPdfPage> added(pages->InsertPage(insertAt[j], recognised.Get()));
    if (!added) return -7;
    inserted.Add(std::move(added));
  }
  tempPages.Reset();
  if (!CloseTempPdf(&temp)) return -9;
  temp = CTempPdfHolder();
  if (!pdf.Remove()) return -10;

  // Every original is found before the first is removed; once one is
  // gone the recognised pages stay, whatever happens to the rest.
  std::vector<PdfRef<IPdfPage>> originals;
  for (int64_t position : removeAt) {
    PdfRef<IPdfPage> original(pages->GetPage(position));
    if (!original) return -1;
    originals.push_back(std::move(original));
  }
  for (size_t i = 0; i < originals.size(); ++i) {
    if (!pages->RemovePage(originals[i].Get())) {
      if (i > 0) inserted.Keep();
      return -8;
    }
  }
  inserted.Keep();
  return 0;
}
