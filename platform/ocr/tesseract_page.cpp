/*
 * Carries one page from its source through recognition to a finished model. RecognizeBlocks and
 * Recognize both end in Run, which loads the pixels if needed, calls the engine and stores the
 * model. Preprocess and AnalyzeLayout note the languages and load the pixels, and Synthesize
 * checks that a model exists. The pixels live from the first load to the end of Run, while the
 * resolutions and the model stay.
 */
#include "platform/ocr/tesseract_page.h"

#include <new>

#include "platform/ocr/ocr_settings.h"
#include "platform/ocr/tesseract_engine.h"

namespace ocr {

namespace {

class CPageImage final : public COcrCounted<IOcrImage> {
 public:
  CPageImage(int32_t xDpi, int32_t yDpi) : xDpi_(xDpi), yDpi_(yDpi) {}
  OcrResult GetXResolution(int32_t* dpi) override {
    if (!dpi) return kOcrPointer;
    *dpi = xDpi_;
    return kOcrOk;
  }
  OcrResult GetYResolution(int32_t* dpi) override {
    if (!dpi) return kOcrPointer;
    *dpi = yDpi_;
    return kOcrOk;
  }

 private:
  int32_t xDpi_;
  int32_t yDpi_;
};

}  // namespace

CTesseractPage::CTesseractPage(CTesseractEngine* engine, std::shared_ptr<COcrPageSource> source,
                               std::shared_ptr<COcrEventList> events, int32_t number, bool detectOrientation)
    : engine_(OcrPtr<CTesseractEngine>::Share(engine)),
      source_(std::move(source)),
      events_(std::move(events)),
      number_(number),
      detectOrientation_(detectOrientation) {}

CTesseractPage::~CTesseractPage() = default;

OcrResult CTesseractPage::GetImage(IOcrImage** image) {
  if (!image) return kOcrPointer;
  // Zero is the value before the first load; afterwards the stored resolutions answer, even when
  // the pixels are gone.
  if (xDpi_ == 0) {
    OcrResult loaded = LoadPixels();
    if (loaded < 0) return loaded;
  }
  *image = new (std::nothrow) CPageImage(xDpi_, yDpi_);
  return *image ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

OcrResult CTesseractPage::GetLayout(IOcrLayout** layout) {
  if (!layout) return kOcrPointer;
  std::shared_ptr<const OcrPageModel> model = model_ ? model_ : std::make_shared<OcrPageModel>();
  *layout = NewOcrLayout(std::move(model), nullptr);
  return *layout ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

OcrResult CTesseractPage::LoadPixels() {
  if (pixels_) return kOcrOk;
  // Loads into a local first, so a failed load leaves no half-filled image for the next call to
  // take as loaded.
  auto pixels = std::make_unique<OcrGrayImage>();
  std::wstring error;
  OcrResult result = source_->Load(pixels.get(), &error);
  if (result < 0) return OcrFailure(result, L"page " + std::to_wstring(number_) + L": " + error);
  xDpi_ = pixels->xDpi;
  yDpi_ = pixels->yDpi;
  pixels_ = std::move(pixels);
  return kOcrOk;
}

OcrResult CTesseractPage::Preprocess(IOcrParams*, IOcrParams*, IOcrParams* recognition) {
  // Null parameters leave the languages as they were, at first English.
  if (recognition) languages_ = RecognitionLanguageText(recognition);
  return LoadPixels();
}

OcrResult CTesseractPage::AnalyzeLayout(IOcrParams*, IOcrParams*, IOcrParams* recognition) {
  if (recognition) languages_ = RecognitionLanguageText(recognition);
  return LoadPixels();
}

OcrResult CTesseractPage::RecognizeBlocks(IOcrParams*, IOcrParams*) { return Run(0, 100); }

OcrResult CTesseractPage::Synthesize(IOcrParams*) {
  return model_ ? kOcrOk : OcrFailure(kOcrFail, L"page " + std::to_wstring(number_) + L" is not recognised");
}

OcrResult CTesseractPage::Recognize(IOcrParams* recognition, int32_t base, int32_t span) {
  if (recognition) languages_ = RecognitionLanguageText(recognition);
  return Run(base, span);
}

OcrResult CTesseractPage::Run(int32_t base, int32_t span) {
  OcrResult loaded = LoadPixels();
  if (loaded < 0) return loaded;
  COcrEventList* events = events_.get();
  // Maps the page's own percentage into its share of the document: base 33, span 33 and 50 percent
  // give 33 + 16 = 49. Either the answer to this report or a cancel request noted in the event
  // list stops the page.
  OcrMonitor monitor = [events, base, span](int32_t percentage) {
    if (!events) return false;
    bool cancel = events->Progress(base + percentage * span / 100);
    return events->CancelRequested() || cancel;
  };
  // A new model is filled and swapped in on success, so a failed rerun keeps the old one and
  // layouts handed out before do not change.
  auto model = std::make_shared<OcrPageModel>();
  std::wstring error;
  OcrResult result = engine_->Recognize(*pixels_, languages_, detectOrientation_, monitor, model.get(), &error);
  // The pixels go as soon as the page is read (or failed).
  pixels_.reset();
  source_->Drop();
  if (result < 0) return OcrFailure(result, L"page " + std::to_wstring(number_) + L": " + error);
  model_ = std::move(model);
  return kOcrOk;
}

}  // namespace ocr
