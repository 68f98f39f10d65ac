/*
 * Reads the text of listed form fields from rendered images of them. SetFieldMetaInfoList comes
 * first: it stores the fields, groups their indices by page and sets the engine's parameters.
 * ProcessDocument walks those groups, and ProcessField makes one image per resolution, has it
 * recognised and sends the best text to the sink. The steps pass the current field, scale and best
 * result through members, so one object can serve only one run at a time. The cancel flag is
 * atomic and is polled between steps; an engine call already under way is not interrupted by it.
 */
#include "hostapi/ocr/ocr_field_recognizer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <sstream>

#include "api/logger.h"
#include "api/pdf_factory.h"
#include "api/public/pdf_pages.h"
#include "hostapi/ocr/ocr_trace.h"
#include "api/std_wide_string.h"
#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_plain_text.h"

namespace {

using ocr::OcrPtr;

constexpr uint32_t kFieldBitmapFormat = kPdfBitmapRgb;  // 24 bits per pixel
constexpr uint32_t kRenderFlags = kPdfRenderContent | kPdfRenderWidgets | kPdfRenderAnnotations;
// In points, not pixels: a side of 0.1 point is about 0.13 pixel at 96 dpi.
constexpr float kMinimumSide = 0.1f;

void Error(const std::string& text) { OcrTrace(nsUtility::kLogError, text); }
void Warn(const std::string& text) { OcrTrace(nsUtility::kLogWarning, text); }

// "<step>: ErrorCode = <name>(<value>)".
std::string CodeTrace(const char* step, const char* name, int32_t code) {
  return std::string(step) + ": ErrorCode = " + name + "(" + std::to_string(code) + ")";
}

// Holds one reference on a host object.
template <class T>
struct HostRef {
  explicit HostRef(T* object) : object(object) {}
  ~HostRef() {
    if (object) object->Release();
  }
  HostRef(const HostRef&) = delete;
  HostRef& operator=(const HostRef&) = delete;
  T* object;
};

// Pixels of a side: trunc(points × scale); 0 when that is not a size
// the renderer can take.
int64_t PixelsOf(float points, float scale) {
  // Truncation comes before the range test: 50 points at 96 dpi (scale 1.333) give 66.67, hence
  // 66, and -0.5 becomes zero and passes. A NaN, infinite, negative or over-large result is
  // answered with -1, which callers test for.
  const double value = std::trunc(static_cast<double>(points) * static_cast<double>(scale));
  if (!std::isfinite(value) || value < 0 || value > static_cast<double>(INT32_MAX)) return -1;
  return static_cast<int64_t>(value);
}

}  // namespace

// The order matters twice: records store indices into this list, and on an exact tie the
// resolution tried earlier keeps its win, so 96 dpi is preferred to the rest.
const int32_t COcrFieldRecognizer::kResolutions[kScaleCount] = {96, 72, 144, 196, 240, 300};

COcrFieldRecognizer::COcrFieldRecognizer() {
  // Both vectors share the index of kResolutions. PDF points are 1/72 inch, so 72 dpi gives scale
  // 1 and 144 dpi gives scale 2.
  for (int32_t dpi : kResolutions) {
    resolutions_.push_back(dpi);
    scales_.push_back(static_cast<float>(dpi) / 72.0f);
  }
}

COcrFieldRecognizer::~COcrFieldRecognizer() {
  bestText_.clear();
  scales_.clear();
  resolutions_.clear();
  // The renderer is released before the factory that created it.
  renderer_.Reset();
  factory_.Reset();
}

int32_t COcrFieldRecognizer::SetFieldMetaInfoList(IFieldMetaInfoList* list) {
  if (!init_.Engine()) {
    Error(CodeTrace("SetFieldMetaInfoList", "kOCREngineInitFailed", kOCREngineInitFailed));
    return kOCREngineInitFailed;
  }
  if (!list) {
    Error(CodeTrace("SetFieldMetaInfoList", "kOCRInvalidParams", kOCRInvalidParams));
    return kOCRInvalidParams;
  }
  // The old list goes before the new one is read, so a list without usable items leaves no fields
  // behind. The resolutions remembered for the old fields are lost with it.
  records_.clear();
  pageMap_.clear();
  HostRef<IFieldMetaInfoEnumerator> enumerator(list->GetEnumerator());
  if (enumerator.object) {
    while (enumerator.object->MoveNext()) {
      HostRef<IFieldMetaInfo> item(enumerator.object->Current());
      if (!item.object) continue;
      OcrFieldRecord record;
      record.page = item.object->GetPageIndex();
      record.language = item.object->GetLanguage();
      record.option1 = item.object->GetOption1();
      record.option2 = item.object->GetOption2();
      record.key = item.object->GetKey();
      // Without a rectangle the record keeps its zero size, and ProcessField later turns it down
      // as an invalid region.
      if (const float* rect = item.object->GetRect()) {
        record.x = rect[0];
        record.y = rect[1];
        record.width = rect[2];
        record.height = rect[3];
      }
      records_.push_back(record);
      std::ostringstream trace;
      trace << "SetFieldMetaInfoList Region Rect[LT][WH] = [" << record.x << ", " << record.y << "] ["
            << record.width << ", " << record.height << "]";
      Warn(trace.str());
    }
  }
  if (records_.empty()) {
    Error(CodeTrace("SetFieldMetaInfoList", "kFieldMetaInfoMissing", kFieldMetaInfoMissing));
    return kFieldMetaInfoMissing;
  }
  // Language 5, also the default of a record, is in the set whatever the fields ask for.
  std::vector<uint32_t> languages{5};
  for (size_t i = 0; i < records_.size(); ++i) {
    languages.push_back(static_cast<uint32_t>(records_[i].language));
    // The map holds positions in records_, not copies, so records_ must not be reordered after
    // this. Fields of one page keep their list order, and pages come out in ascending order.
    pageMap_[records_[i].PageIndex()].push_back(static_cast<int32_t>(i));
  }
  // std::unique drops only neighbouring duplicates, hence the sort: fields with languages 7, 5 and
  // 7 give 5, 7, 5, 7, then 5, 5, 7, 7, and finally 5, 7.
  std::sort(languages.begin(), languages.end());
  languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
  languages_ = languages;
  if (!params_.InitForDataExtraction(init_.Engine(), languages.data(), static_cast<uint32_t>(languages.size()))) {
    Error(CodeTrace("SetFieldMetaInfoList", "kOCREngineParamError", kOCREngineParamError));
    return kOCREngineParamError;
  }
  return 0;
}

int32_t COcrFieldRecognizer::ProcessDocument(IPdfDocument* document, IFieldTextSink* sink) {
  if (!init_.Engine()) {
    Error(CodeTrace("ProcessDocument", "kOCREngineInitFailed", kOCREngineInitFailed));
    return kOCREngineInitFailed;
  }
  if (!document || !sink) {
    Error(CodeTrace("ProcessDocument", "kOCRInvalidParams", kOCRInvalidParams));
    return kOCRInvalidParams;
  }
  // Each run starts uncancelled, so a Cancel that arrives before this line has no effect on the
  // run.
  cancelled_.store(false);
  document_ = document;
  sink_ = sink;
  // Two positions for each field at each of the six resolutions, one before recognition and one
  // after: 3 fields give a range of 0 to 36.
  sink->SetRange(0, static_cast<float>(kScaleCount) * static_cast<float>(records_.size()) * 2);
  sink->SetPosition(0);
  float counter = 1;

  // The factory and renderer are made on first use and kept for later runs.
  if (!factory_) factory_ = PdfRef<IPdfFactory>(CreateFactoryInternal());
  if (factory_ && !renderer_) renderer_ = PdfRef<IPdfRenderer>(factory_->CreateRenderer());
  PdfRef<IPdfPages> pages(document->GetPages());
  if (!factory_ || !renderer_ || !pages) {
    Error(CodeTrace("ProcessDocument", "kVantrelUnknownError", kVantrelUnknownError));
    return kVantrelUnknownError;
  }
  const int32_t count = pages->GetCount();
  for (const auto& [pageIndex, fields] : pageMap_) {
    if (cancelled_.load()) {
      Error(CodeTrace("ProcessDocument", "kOCROperaCancelled", kOCROperaCancelled));
      return kOCROperaCancelled;
    }
    if (pageIndex < 0 || pageIndex >= count) {
      // A bad page index costs only the fields of that page; the remaining pages are still
      // processed.
      sink->OnError(kInvalidPageIndex, 0);
      continue;
    }
    PdfRef<IPdfPage> page(pages->GetPage(pageIndex));
    if (!page) continue;
    for (int32_t fieldIndex : fields) {
      if (cancelled_.load()) break;
      ProcessField(page.Get(), fieldIndex, &counter);
    }
    // The page's fields are done, so its render cache is emptied before the next page is opened.
    if (PdfRef<IPdfPageRenderCache> cache{page->GetRenderCache()}) cache->ClearCache();
  }
  return 0;
}

void COcrFieldRecognizer::ProcessField(IPdfPage* page, int32_t fieldIndex, float* counter) {
  // The best result belongs to one field. The accepted count starts at -1 so that even a text with
  // no accepted character (0) beats having none.
  bestText_.clear();
  fieldIndex_ = fieldIndex;
  bestAccepted_ = -1;
  bestMean_ = 0;
  bestFlagged_ = -1;
  const OcrFieldRegion region = GetFieldRegion(page, fieldIndex);
  // Negated tests so that a NaN side counts as too small.
  if (!(region.width >= kMinimumSide) || !(region.height >= kMinimumSide)) {
    sink_->OnError(kInvalidFieldRegion, 0);
    Error(CodeTrace("GetFieldRegionPixmap", "kInvalidFieldRegion", kInvalidFieldRegion) +
          ", field index = " + std::to_string(fieldIndex));
    return;
  }
  // Indexing is in range here: GetFieldRegion answers an all-zero region for an unknown index, and
  // the size test above has already returned for that.
  const OcrFieldRecord& record = records_[static_cast<size_t>(fieldIndex)];
  // The bounds are copied because ReportFieldText narrows this same record inside the loop. Read
  // live, the range would shrink to [0, 1) after a first success at index 0, and the other
  // resolutions would not be tried.
  const int32_t first = record.firstScale;
  const int32_t end = record.endScale;
  for (int32_t scale = first; scale < end; ++scale) {
    if (cancelled_.load()) break;
    scaleIndex_ = scale;
    PdfRef<IPdfBitmapObject> bitmap(GetFieldRegionPixmap(page, region, kFieldBitmapFormat));
    sink_->SetPosition(*counter);
    // The result code is not needed: a resolution that fails leaves the best text as it was, and
    // the next one is still tried.
    if (bitmap) RecognizeFieldText(bitmap.Get());
    bitmap.Reset();
    sink_->SetPosition(*counter + 1);
    *counter += 2;
  }
  // When no resolution gave text, the sink hears nothing for this field through OnFieldText.
  if (bestText_.empty()) return;
  // The Unicode line and paragraph separators become plain spaces in the text the sink receives.
  for (wchar_t& unit : bestText_) {
    if (unit == 0x2028 || unit == 0x2029) unit = L' ';
  }
  IPdfWideString* text = new (std::nothrow) CStdWideString(bestText_);
  if (text) sink_->OnFieldText(fieldIndex, text);
}

OcrFieldRegion COcrFieldRecognizer::GetFieldRegion(IPdfPage* page, int32_t fieldIndex) const {
  OcrFieldRegion result;
  if (!page || fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= records_.size()) return result;
  float pageWidth = 0;
  float pageHeight = 0;
  page->GetSize(&pageWidth, &pageHeight);
  const OcrFieldRecord& r = records_[static_cast<size_t>(fieldIndex)];
  const float x0 = std::max(0.0f, r.x);
  const float y0 = std::max(0.0f, r.y);
  // A negative corner was moved to 0, so the part cut off is taken from the size: x = -10 with
  // width 50 becomes x = 0 with width 40.
  const float w1 = r.x < 0 ? r.x + r.width : r.width;
  const float h1 = r.y < 0 ? r.y + r.height : r.height;
  result.x = x0;
  result.y = y0;
  // The far edge is cut at the page: on a page 612 wide, x = 600 with width 50 leaves 12. A field
  // wholly beyond the edge, such as x = 700, gets -88, which ProcessField rejects as too small.
  result.width = x0 + w1 > pageWidth ? pageWidth - x0 : w1;
  result.height = y0 + h1 > pageHeight ? pageHeight - y0 : h1;
  return result;
}

IPdfBitmapObject* COcrFieldRecognizer::GetFieldRegionPixmap(IPdfPage* page, const OcrFieldRegion& region,
                                                            uint32_t format) {
  if (!page || cancelled_.load() || !renderer_ || scaleIndex_ < 0 ||
      static_cast<size_t>(scaleIndex_) >= resolutions_.size())
    return nullptr;
  const float scale = scales_[static_cast<size_t>(scaleIndex_)];
  const int64_t width = PixelsOf(region.width, scale);
  const int64_t height = PixelsOf(region.height, scale);
  PdfRef<IPdfBitmapObject> bitmap;
  // Sizes past 32 bits are refused as the renderer refuses a bitmap it
  // cannot hold.
  if (width >= 0 && height >= 0)
    bitmap = PdfRef<IPdfBitmapObject>(
        renderer_->CreateBitmap(format, static_cast<int32_t>(width), static_cast<int32_t>(height), 0));
  if (!bitmap) {
    if (sink_) sink_->OnError(kSystemOutofMemory, 0);
    Error(CodeTrace("GetFieldRegionPixmap", "kSystemOutofMemory", kSystemOutofMemory));
    return nullptr;
  }
  PdfRef<IPdfBitmap> target(renderer_->AttachBitmap(bitmap.Get()));
  if (!target) return nullptr;
  // The bitmap is filled with white first, as the page is drawn over whatever the buffer holds.
  bitmap->Clear(0xFFFFFFFF);
  float pageWidth = 0;
  float pageHeight = 0;
  page->GetSize(&pageWidth, &pageHeight);
  // The page placed so that the region's corner lands on the bitmap's.
  const int64_t startX = -PixelsOf(region.x, scale);
  const int64_t startY = -PixelsOf(region.y, scale);
  const int64_t sizeX = PixelsOf(pageWidth, scale);
  const int64_t sizeY = PixelsOf(pageHeight, scale);
  // PixelsOf reports failure as -1, which the negation above turns into 1; a positive start
  // therefore means the corner could not be converted.
  if (startX > 0 || startY > 0 || sizeX < 0 || sizeY < 0) return nullptr;
  const PdfMatrix matrix = page->GetDisplayMatrix(static_cast<int32_t>(startX), static_cast<int32_t>(startY),
                                                  static_cast<int32_t>(sizeX), static_cast<int32_t>(sizeY), 0);
  if (!renderer_->RenderPage(page, kRenderFlags, 0, target.Get(), matrix, nullptr)) return nullptr;
  target.Reset();
  // Ownership of the bitmap passes to the caller, which has to release it; the earlier returns
  // release it here.
  return bitmap.Detach();
}

int32_t COcrFieldRecognizer::RecognizeFieldText(IPdfBitmapObject* bitmap) {
  if (cancelled_.load()) {
    Error(CodeTrace("RecognizeFieldText", "kOCROperaCancelled", kOCROperaCancelled));
    return kOCROperaCancelled;
  }
  if (!bitmap) {
    Error(CodeTrace("RecognizeFieldText", "kOCRInvalidParams", kOCRInvalidParams));
    return kOCRInvalidParams;
  }
  const uint8_t* pixels = bitmap->GetBuffer();
  if (!pixels) return kOCRInvalidParams;
  const int32_t width = bitmap->GetWidth();
  const int32_t height = bitmap->GetHeight();
  const uint32_t pitch = bitmap->GetPitch();
  const int32_t dpi = resolutions_[static_cast<size_t>(scaleIndex_)];
  ocr::IOcrEngine* engine = init_.Engine();
  // The engine takes the pitch as a signed 32-bit number, so a larger one is refused before the
  // cast.
  if (!engine || pitch > INT32_MAX) return kOCRInvalidParams;

  // The renderer's rows are blue, green, red: the engine's 24-bit format.
  OcrPtr<ocr::IOcrImageDocument> image;
  if (engine->OpenBitmapBits(ocr::kOcrBitmapBgr24, width, height, static_cast<int32_t>(pitch), dpi, dpi, pixels, 0,
                             image.Out()) < 0 ||
      !image) {
    Error("Failed to OpenBitmapBits! Detail Info: " + OcrEngineErrorUtf8());
    return kOCREngineParamError;
  }
  OcrPtr<ocr::IOcrDocument> document;
  if (engine->CreateDocument(document.Out()) < 0 || !document) {
    Error("Failed to CreateFRDocument! Detail Info: " + OcrEngineErrorUtf8());
    return kOCREngineParamError;
  }
  // The engine document is closed on every path from here.
  struct Closer {
    ocr::IOcrDocument* document;
    // Locals are destroyed in reverse order, so this runs while the document reference is still
    // held, and after the parameters and text declared below have been released.
    ~Closer() { document->Close(); }
  } closer{document.Get()};
  if (document->AddImageDocument(image.Get()) < 0) {
    Error("Failed to AddImageDocument! Detail Info: " + OcrEngineErrorUtf8());
    return kOCREngineParamError;
  }
  OcrPtr<ocr::IOcrParams> processing = params_.documentProcessingParams;
  if (document->Process(processing.Get()) < 0) {
    Error("Failed to IFRDocument::Process! Detail Info: " + OcrEngineErrorUtf8());
    return kOCRProcessFailed;
  }
  OcrPtr<ocr::IOcrPlainText> text;
  if (ocr::GetDocumentPlainText(engine, document.Get(), text.Out()) < 0) {
    Error("Failed to IFRDocument::get_PlainText! Detail Info: " + OcrEngineErrorUtf8());
    return kOCRGetTextFailed;
  }
  return ReportFieldText(text.Get()) ? 0 : kIncorrectRegionScale;
}

bool COcrFieldRecognizer::ReportFieldText(ocr::IOcrPlainText* text) {
  if (!text) {
    Error("ReportFieldText: Null plainttext, ErrorCode = kIncorrectRegionScale(24)");
    return false;
  }
  wchar_t* raw = nullptr;
  if (text->GetText(&raw) < 0) {
    Error("ReportFieldText: Get Text Failed, ErrorCode = kIncorrectRegionScale(24)");
    return false;
  }
  std::wstring value = raw ? std::wstring(raw) : std::wstring();
  // The text has been copied, so the engine's string is freed here, ahead of the early return for
  // an empty value.
  ocr::FreeOcrString(raw);
  if (value.empty()) {
    Error("ReportFieldText: Empty wstring, ErrorCode = kIncorrectRegionScale(24)");
    return false;
  }
  int32_t count = 0;
  text->GetCharCount(&count);
  int32_t accepted = 0;
  int32_t flaggedCount = 0;
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    // Starts as flagged, so a character whose state the call does not fill in is not counted as
    // accepted.
    int16_t flagged = ocr::kOcrTrue;
    text->IsCharFlagged(i, &flagged);
    if (!flagged) {
      int32_t confidence = 0;
      text->GetCharConfidence(i, &confidence);
      ++accepted;
      sum += confidence;
    } else {
      ++flaggedCount;
    }
  }
  // Flagged characters have no part in the mean, and the division drops the fraction: confidences
  // 80 and 91 give 85. With nothing accepted the mean is 0, which avoids dividing by zero.
  const int32_t mean = accepted > 0 ? static_cast<int32_t>(sum / accepted) : 0;
  // More accepted characters win, and confidence decides only between equal counts: 5 characters
  // at mean 82 replace 5 at mean 70, but 4 at mean 99 do not.
  if (accepted > bestAccepted_ || (accepted == bestAccepted_ && mean > bestMean_)) {
    bestText_ = value;
    bestAccepted_ = accepted;
    bestFlagged_ = flaggedCount;
    bestMean_ = mean;
    if (fieldIndex_ >= 0 && static_cast<size_t>(fieldIndex_) < records_.size()) {
      OcrFieldRecord& record = records_[static_cast<size_t>(fieldIndex_)];
      // Narrows the field to the winning resolution: a win at index 2 stores [2, 3). A later,
      // better resolution in the same run overwrites this, and the next run tries only what was
      // stored last.
      record.firstScale = scaleIndex_;
      record.endScale = scaleIndex_ + 1;
    }
  }
  return true;
}

IOcrFieldRecognizer* NewOcrFieldRecognizer() { return new (std::nothrow) COcrFieldRecognizer(); }
