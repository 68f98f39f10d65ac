#pragma once

// CLayoutRegionRecognizer: the OCR check of capture asking the layout
// context's recogniser: language names joined into the engine's list, and
// the characters recognised over the region that covers a set of words,
// matched to each word (RecognizeWordRegions).

#include "layout/extract/ocr_region_recognizer.h"

class ILayoutOcrRecognizer;

class CLayoutRegionRecognizer final : public IOcrRegionRecognizer {
 public:
  // Over `recognizer` (not owned; null: every language is "English" and
  // nothing is recognised).
  explicit CLayoutRegionRecognizer(ILayoutOcrRecognizer* recognizer) : recognizer_(recognizer) {}

  void BuildOcrLanguageList(std::wstring* out, const int32_t* ids, size_t count) override;
  void RecognizeRegionChars(const std::wstring& languages, const std::wstring& imagePath,
                            const std::vector<CPdfiumRect>& rects,
                            std::vector<std::vector<OcrCharResult>>* results) override;

 private:
  ILayoutOcrRecognizer* recognizer_;
};
