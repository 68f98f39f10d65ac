#pragma once

// CTesseractPage: one page of a Tesseract document. Its first step reads
// the pixels from the page's source, the recognition step runs Tesseract
// over them and keeps only the page model: the pixels are dropped as soon
// as the page is recognised. Progress and cancellation go to the
// document's advised callbacks.

#include <memory>
#include <string>

#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_engine.h"
#include "platform/ocr/ocr_event_list.h"
#include "platform/ocr/ocr_page_source.h"

namespace ocr {

class CTesseractEngine;

class CTesseractPage final : public COcrCounted<IOcrPage> {
 public:
  // Page `number` (from 1, for error texts) over `source`.
  CTesseractPage(CTesseractEngine* engine, std::shared_ptr<COcrPageSource> source, std::shared_ptr<COcrEventList> events,
                 int32_t number, bool detectOrientation);

  OcrResult GetImage(IOcrImage** image) override;
  OcrResult GetLayout(IOcrLayout** layout) override;
  OcrResult Preprocess(IOcrParams* step1, IOcrParams* aux, IOcrParams* recognition) override;
  OcrResult AnalyzeLayout(IOcrParams* step2, IOcrParams* aux, IOcrParams* recognition) override;
  OcrResult RecognizeBlocks(IOcrParams* step3, IOcrParams* aux) override;
  OcrResult Synthesize(IOcrParams* step4) override;

  // All four steps with the recognition parameters; progress reported as
  // [base, base + span) percent of the document's step.
  OcrResult Recognize(IOcrParams* recognition, int32_t base, int32_t span);

  // The recognised model (empty before recognition).
  std::shared_ptr<const OcrPageModel> Model() const { return model_; }
  const std::shared_ptr<COcrPageSource>& Source() const { return source_; }
  int32_t Number() const { return number_; }

 private:
  ~CTesseractPage() override;
  OcrResult LoadPixels();
  OcrResult Run(int32_t base, int32_t span);

  OcrPtr<CTesseractEngine> engine_;
  std::shared_ptr<COcrPageSource> source_;
  std::shared_ptr<COcrEventList> events_;
  int32_t number_;
  bool detectOrientation_;
  std::wstring languages_ = L"English";
  std::unique_ptr<OcrGrayImage> pixels_;
  std::shared_ptr<const OcrPageModel> model_;
  int32_t xDpi_ = 0;
  int32_t yDpi_ = 0;
};

}  // namespace ocr
