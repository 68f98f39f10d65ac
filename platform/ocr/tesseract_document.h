#pragma once

// CTesseractDocument: an engine document over Tesseract. It adds the pages
// of image and PDF files (PDF pages rendered at the prepare-image mode's
// resolution, asking a password callback when a file needs one) and of
// bitmaps, recognises them page by page under the advised callbacks'
// progress and cancel, and exports the recognised pages as text (kind 6),
// hOCR (kind 2), a PDF of the page images with invisible text (kind 4),
// TSV (kind 12), ALTO (kind 14) or PAGE XML (kind 15); the office and RTF
// kinds (0, 3, 8, 9, 10), which Tesseract cannot write, and any other kind
// answer kOcrNotImplemented.

#include <memory>
#include <vector>

#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_engine.h"
#include "platform/ocr/ocr_event_list.h"
#include "platform/ocr/tesseract_page.h"

namespace ocr {

class CTesseractEngine;

class CTesseractDocument final : public COcrCounted<IOcrDocument> {
 public:
  explicit CTesseractDocument(CTesseractEngine* engine);

  OcrResult AddImageFile(const wchar_t* path, IOcrParams* prepareMode, IOcrIntCollection* pages) override;
  OcrResult AddImageFileWithPassword(const wchar_t* path, const wchar_t* password, IOcrParams* prepareMode,
                                     IOcrIntCollection* pages) override;
  OcrResult AddImageFileWithCallback(const wchar_t* path, IOcrPasswordCallback* callback, IOcrParams* prepareMode,
                                     IOcrIntCollection* pages) override;
  OcrResult AddImageDocument(IOcrImageDocument* image) override;
  OcrResult GetPages(IOcrPages** pages) override;
  OcrResult Process(IOcrParams* parameters) override;
  OcrResult Export(const wchar_t* path, uint32_t kind, IOcrParams* parameters) override;
  OcrResult Close() override;
  OcrResult Advise(IOcrCallback* events, uint32_t* cookie) override;
  OcrResult Unadvise(uint32_t cookie) override;

 private:
  ~CTesseractDocument() override;
  OcrResult Add(const wchar_t* path, const wchar_t* password, IOcrPasswordCallback* callback,
                IOcrParams* prepareMode, IOcrIntCollection* pages);

  OcrPtr<CTesseractEngine> engine_;
  std::shared_ptr<COcrEventList> events_;
  std::vector<OcrPtr<CTesseractPage>> pages_;
};

}  // namespace ocr
