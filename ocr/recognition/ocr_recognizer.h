#pragma once

// COcrRecognizer: the layout context's OCR engine registry. It makes the
// page engine on first use, opens each page image the pipeline renders
// (remembering the key the page engine gives it), recognises pages of
// opened images into layout pages, names recognition languages and reads
// the characters of image regions. When it goes, every opened image is
// closed and the page engine destroyed.
//
// It starts only over the library's own OCR parameter object, whose
// engine and processing parameters it keeps alive (one reference on the
// object) while its page engine exists, so the page engine can always be
// called until it is destroyed; a missing or foreign object, or one
// without an engine, starts nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "layout/model/layout_ocr_recognizer.h"
#include "ocr/recognition/ocr_page_engine.h"

class COcrRecognizer final : public ILayoutOcrRecognizer {
 public:
  COcrRecognizer() = default;
  ~COcrRecognizer() override;
  COcrRecognizer(const COcrRecognizer&) = delete;
  COcrRecognizer& operator=(const COcrRecognizer&) = delete;

  void SetOutputKind(uint32_t kind) override { outputKind_ = kind; }
  void SetLayoutFlag(uint8_t flag) override { layoutFlag_ = flag; }
  // True when a page engine exists or could be made over the parameter
  // object's engine; `option` goes to the page engine's option word.
  bool EnsureEngine(IPdfUnknown* parameters, uint64_t option) override;
  // Opens the image (copy mode is not offered: -1); the page count, or -1
  // without a page engine and when the engine fails to open it (nothing
  // recorded, the page engine kept).
  int RecognizePageImage(const std::wstring& imagePath, std::wstring* resultName, const std::wstring& firstOption,
                         const std::wstring& secondOption, bool copy) override;
  // Recognises page `flag` (from 1) of a listed image into `page`; 0, or
  // -1 for a name not listed or a failed recognition.
  int LoadResultIntoPage(const std::wstring& resultName, int flag, CLayoutPage& page) override;
  std::wstring GetLanguageName(uint32_t code) const override;
  // Recognises the region of the image with its own engine reference.
  void RecognizeImageRegion(const std::wstring& languages, const std::wstring& imagePath, const CPdfiumRect& region,
                            std::vector<OcrRegionItem>* items) override;

  // Closes every listed image and destroys the page engine.
  void ReleaseNames();

  bool HasPageEngine() const { return pageEngine_ != nullptr; }
  const std::vector<std::wstring>& Keys() const { return keys_; }
  COcrPageEngine* PageEngine() const { return pageEngine_; }

 private:
  void DestroyPageEngine();

  COcrPageEngine* pageEngine_ = nullptr;
  std::vector<std::wstring> keys_;
  uint8_t skipTables_ = 0;
  uint32_t outputKind_ = 0;
  uint8_t layoutFlag_ = 0;
  // The parameter object whose engine and parameters the page engine uses.
  PdfRef<IPdfUnknown> parameters_;
};
