/*
 * Collects pages from files and bitmaps, has them recognised in order and hands the results to the
 * exporter for the wanted format. The three file entry points differ in how a password is given
 * and meet in Add, which opens the file and wraps each source in a page. Process then fills the
 * pages' models, and Export reads them; a page without a model is exported as an empty one.
 * Document and pages share one event list, through which progress goes out and cancellation comes
 * back.
 */
#include "platform/ocr/tesseract_document.h"

#include <new>

#include "platform/ocr/limits.h"
#include "platform/ocr/ocr_export.h"
#include "platform/ocr/ocr_settings.h"
#include "platform/ocr/ocr_text.h"
#include "platform/ocr/tesseract_engine.h"

namespace ocr {

namespace {

// A snapshot of the page list with references of its own, so pages added to the document later, or
// a Close, do not change it.
class CPages final : public COcrCounted<IOcrPages> {
 public:
  explicit CPages(std::vector<OcrPtr<CTesseractPage>> pages) : pages_(std::move(pages)) {}
  OcrResult GetCount(int32_t* count) override {
    if (!count) return kOcrPointer;
    *count = static_cast<int32_t>(pages_.size());
    return kOcrOk;
  }
  OcrResult GetItem(int32_t index, IOcrPage** page) override {
    if (!page) return kOcrPointer;
    *page = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= pages_.size())
      return OcrFailure(kOcrInvalidArgument, L"the page does not exist");
    *page = pages_[index].Get();
    (*page)->AddRef();
    return kOcrOk;
  }

 private:
  std::vector<OcrPtr<CTesseractPage>> pages_;
};

}  // namespace

CTesseractDocument::CTesseractDocument(CTesseractEngine* engine)
    : engine_(OcrPtr<CTesseractEngine>::Share(engine)), events_(std::make_shared<COcrEventList>()) {}

// Defined here, where CTesseractEngine is a complete type; the header only declares its name.
CTesseractDocument::~CTesseractDocument() = default;

OcrResult CTesseractDocument::Add(const wchar_t* path, const wchar_t* password, IOcrPasswordCallback* callback,
                                  IOcrParams* prepareMode, IOcrIntCollection* pages) {
  if (!path) return OcrFailure(kOcrPointer, L"no file");
  OcrFileOptions options;
  options.password = password;
  options.callback = callback;
  options.xDpi = ReadOcrSetting(prepareMode, kPrepareImageXResolution, kDefaultOcrResolution);
  // The vertical resolution falls back to the horizontal one, so setting x alone to 200 gives 200
  // by 200.
  options.yDpi = ReadOcrSetting(prepareMode, kPrepareImageYResolution, options.xDpi);
  options.overwriteResolution = ReadOcrSetting(prepareMode, kPrepareImageOverwriteResolution, kOcrFalse) == kOcrTrue;
  options.pages = pages;
  bool detectOrientation = ReadOcrSetting(prepareMode, kPrepareImageDetectOrientation, kOcrFalse) == kOcrTrue;
  std::vector<std::shared_ptr<COcrPageSource>> sources;
  std::wstring error;
  OcrResult result = OpenOcrFile(path, options, &sources, &error);
  if (result < 0) return OcrFailure(result, error);
  // Checked before the first page is made, so a file that would pass the limit adds none of its
  // pages.
  if (pages_.size() + sources.size() > static_cast<size_t>(kMaxOcrDocumentPages))
    return OcrFailure(kOcrOutOfMemory, L"the document has too many pages");
  // Page numbers run on across files: after a file of two pages the next one starts at 3. A page
  // is stored before progress is reported, so a cancel keeps the pages added so far.
  for (size_t i = 0; i < sources.size(); ++i) {
    auto* page = new (std::nothrow) CTesseractPage(engine_.Get(), sources[i], events_,
                                                   static_cast<int32_t>(pages_.size()) + 1, detectOrientation);
    if (!page) return OcrFailure(kOcrOutOfMemory, L"out of memory");
    pages_.emplace_back(page);
    if (events_->Progress(static_cast<int32_t>((i + 1) * 100 / sources.size()))) {
      events_->End();
      return OcrFailure(kOcrAborted, L"cancelled");
    }
  }
  events_->End();
  return kOcrOk;
}

OcrResult CTesseractDocument::AddImageFile(const wchar_t* path, IOcrParams* prepareMode, IOcrIntCollection* pages) {
  return Add(path, nullptr, nullptr, prepareMode, pages);
}

OcrResult CTesseractDocument::AddImageFileWithPassword(const wchar_t* path, const wchar_t* password,
                                                       IOcrParams* prepareMode, IOcrIntCollection* pages) {
  return Add(path, password, nullptr, prepareMode, pages);
}

OcrResult CTesseractDocument::AddImageFileWithCallback(const wchar_t* path, IOcrPasswordCallback* callback,
                                                       IOcrParams* prepareMode, IOcrIntCollection* pages) {
  return Add(path, nullptr, callback, prepareMode, pages);
}

OcrResult CTesseractDocument::AddImageDocument(IOcrImageDocument* image) {
  // The cast gives null for a null image as well as for one of another class, so both end in the
  // same failure.
  auto* bitmap = dynamic_cast<COcrBitmapDocument*>(image);
  if (!bitmap) return OcrFailure(kOcrInvalidArgument, L"no bitmap of this engine");
  if (pages_.size() >= static_cast<size_t>(kMaxOcrDocumentPages))
    return OcrFailure(kOcrOutOfMemory, L"the document has too many pages");
  auto* page = new (std::nothrow)
      CTesseractPage(engine_.Get(), bitmap->Source(), events_, static_cast<int32_t>(pages_.size()) + 1, false);
  if (!page) return OcrFailure(kOcrOutOfMemory, L"out of memory");
  pages_.emplace_back(page);
  return kOcrOk;
}

OcrResult CTesseractDocument::GetPages(IOcrPages** pages) {
  if (!pages) return kOcrPointer;
  *pages = new (std::nothrow) CPages(pages_);
  return *pages ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

// Stops at the first page that fails; the pages before it keep their models.
OcrResult CTesseractDocument::Process(IOcrParams* parameters) {
  OcrPtr<IOcrParams> recognition(RecognitionParamsOf(parameters));
  size_t count = pages_.size();
  for (size_t i = 0; i < count; ++i) {
    // Each page gets the stretch between two rounded bounds, so the stretches join without a gap:
    // three pages take 0 to 33, 33 to 66 and 66 to 100.
    int32_t base = static_cast<int32_t>(i * 100 / count);
    int32_t span = static_cast<int32_t>((i + 1) * 100 / count) - base;
    OcrResult result = pages_[i]->Recognize(recognition.Get(), base, span);
    if (result < 0) {
      events_->End();
      return result;
    }
  }
  events_->End();
  return kOcrOk;
}

OcrResult CTesseractDocument::Export(const wchar_t* path, uint32_t kind, IOcrParams* parameters) {
  if (!path) return OcrFailure(kOcrPointer, L"no output path");
  std::vector<OcrExportPage> pages;
  for (const OcrPtr<CTesseractPage>& page : pages_) {
    std::shared_ptr<const OcrPageModel> model = page->Model();
    // An empty model stands in, so that the list has one entry per page and later pages keep their
    // numbers.
    if (!model) model = std::make_shared<OcrPageModel>();
    pages.push_back(OcrExportPage{std::move(model), page->Source()});
  }
  COcrEventList* events = events_.get();
  OcrExportProgress progress = [events](int32_t percentage) { return events->Progress(percentage); };
  std::string file = OcrUtf8(path);
  std::wstring error;
  OcrResult result;
  switch (kind) {
    case kOcrExportText:
      result = ExportOcrText(pages, file, ReadOcrSetting(parameters, kTextExportEncoding, kOcrTextUtf8), progress,
                             &error);
      break;
    case kOcrExportHtml: result = ExportOcrHocr(pages, file, progress, &error); break;
    case kOcrExportPdf: result = ExportOcrPdf(pages, file, progress, &error); break;
    case kOcrExportTsv: result = ExportOcrTsv(pages, file, progress, &error); break;
    case kOcrExportAlto: result = ExportOcrAlto(pages, file, progress, &error); break;
    case kOcrExportPageXml: result = ExportOcrPageXml(pages, file, progress, &error); break;
    default:
      // An unknown kind goes through the same ending as a failed export, so End is still called
      // and the text reaches OcrFailure.
      result = kOcrNotImplemented;
      error = L"OCR export kind " + std::to_wstring(kind) + L" is not supported on this platform";
      break;
  }
  events_->End();
  return result < 0 ? OcrFailure(result, error) : result;
}

OcrResult CTesseractDocument::Close() {
  // Lets go of the document's own references: pages a caller still holds live on, and the next
  // page added is number 1 again.
  pages_.clear();
  return kOcrOk;
}

OcrResult CTesseractDocument::Advise(IOcrCallback* events, uint32_t* cookie) { return events_->Advise(events, cookie); }

OcrResult CTesseractDocument::Unadvise(uint32_t cookie) { return events_->Unadvise(cookie); }

}  // namespace ocr
