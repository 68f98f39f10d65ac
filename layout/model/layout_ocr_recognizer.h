#pragma once

// ILayoutOcrRecognizer: the OCR engine registry a layout context drives.
// The OCR layer implements it and hands it to the context; without one,
// OCR cannot start.
//
// Besides the page engine it answers the two requests of the word check
// on page images: the engine's name of a recognition language, and the
// characters recognised in one region of an image file. An implementation
// without an engine keeps the defaults: no page is recognised, every
// language is "English" and regions yield nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class IPdfUnknown;

// One character the engine recognised in an image region: its text, a
// value of the engine (copied unchanged) and its rectangle in pixels of the
// region, y down.
struct OcrRegionItem {
  std::wstring text;
  int32_t value = 0;
  CPdfiumRect rect;
};

class ILayoutOcrRecognizer {
 public:
  virtual ~ILayoutOcrRecognizer() = default;
  // Keeps its own copy of the context's output kind.
  virtual void SetOutputKind(uint32_t kind) = 0;
  // The recogniser's own flag, which the output kind sets (1 for the
  // document outputs, 0 for the spreadsheet outputs).
  virtual void SetLayoutFlag(uint8_t flag) = 0;
  // Starts the engine on first use with the host's OCR parameter object
  // (may be null; the recogniser queries it for its parameter interface,
  // a failed query giving no parameters) and the OCR option. True when an
  // engine exists.
  virtual bool EnsureEngine(IPdfUnknown* parameters, uint64_t option) = 0;

  // Recognises the page image file at `imagePath` (with `copy`, a fresh
  // temporary copy of it) and names the result in `*resultName`, which the
  // recogniser lists. 1 when the image was recognised; -1 without an
  // engine, and when recognition fails (the engine is then dropped).
  virtual int RecognizePageImage(const std::wstring& imagePath, std::wstring* resultName,
                                 const std::wstring& firstOption, const std::wstring& secondOption, bool copy) {
    (void)imagePath, (void)resultName, (void)firstOption, (void)secondOption, (void)copy;
    return -1;
  }
  // Loads a listed result into the page's text tree: 0 when loaded, -1 for
  // a name that is not listed or a failed load.
  virtual int LoadResultIntoPage(const std::wstring& resultName, int flag, CLayoutPage& page) {
    (void)resultName, (void)flag, (void)page;
    return -1;
  }

  // The engine's name of recognition language `code` (1 to 297); "English"
  // for any other code.
  virtual std::wstring GetLanguageName(uint32_t code) const {
    (void)code;
    return L"English";
  }
  // Recognises `region` (pixels {left, right, bottom, top}, y down) of the
  // image file at `imagePath` with the languages (names joined by ",";
  // empty for the engine's defaults) and appends what it found to `*items`
  // in the engine's reading order.
  virtual void RecognizeImageRegion(const std::wstring& languages, const std::wstring& imagePath,
                                    const CPdfiumRect& region, std::vector<OcrRegionItem>* items) {
    (void)languages, (void)imagePath, (void)region, (void)items;
  }
};
