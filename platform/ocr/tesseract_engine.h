#pragma once

// CTesseractEngine: the engine object over Tesseract. It makes documents,
// parameter objects, language factories and bitmap documents, and lends
// its Tesseract instances (one per language set, kept for reuse) to the
// pages it recognises. Instances are taken under a lock, so documents of
// several threads may recognise at once.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_engine.h"
#include "platform/ocr/ocr_page_source.h"
#include "platform/ocr/tesseract_recognizer.h"

namespace ocr {

class CTesseractEngine final : public COcrCounted<IOcrEngine> {
 public:
  // Over the language models of `folder` (UTF-8).
  explicit CTesseractEngine(std::string folder);

  OcrResult CreateDocument(IOcrDocument** document) override;
  OcrResult CreateParams(OcrParamsKind kind, IOcrParams** parameters) override;
  OcrResult CreateLanguageFactory(IOcrLanguageFactory** factory) override;
  OcrResult CreateIntCollection(IOcrIntCollection** collection) override;
  OcrResult CreateCharParams(IOcrCharParams** params) override;
  OcrResult OpenBitmapBits(int32_t format, int32_t width, int32_t height, int32_t stride, int32_t xDpi, int32_t yDpi,
                           const uint8_t* bits, int32_t flags, IOcrImageDocument** image) override;
  OcrResult QueryFile(const wchar_t* path, IOcrPasswordCallback* callback, int32_t* value) override;

  // Recognises `image` with the languages of `languageText` (names as
  // the recognition parameters carry them) into *page.
  OcrResult Recognize(const OcrGrayImage& image, const std::wstring& languageText, bool detectOrientation,
                      const OcrMonitor& monitor, OcrPageModel* page, std::wstring* error);

 private:
  ~CTesseractEngine() override;

  std::string folder_;
  std::mutex mutex_;
  // Instances not in use, the most recent last.
  std::vector<std::unique_ptr<CTesseractRecognizer>> idle_;
};

// A bitmap handed to the engine: the source its page reads.
class COcrBitmapDocument final : public COcrCounted<IOcrImageDocument> {
 public:
  explicit COcrBitmapDocument(std::shared_ptr<COcrPageSource> source) : source_(std::move(source)) {}
  const std::shared_ptr<COcrPageSource>& Source() const { return source_; }

 private:
  std::shared_ptr<COcrPageSource> source_;
};

}  // namespace ocr
