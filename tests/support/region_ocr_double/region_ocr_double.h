#pragma once

// A scripted region recogniser for the OCR check tests: it names language
// ids "L<id>", journals what it is asked, and answers each rectangle with
// the characters scripted for it (by rectangle order), or nothing at all
// when told to fail.

#include <string>
#include <vector>

#include "layout/extract/ocr_region_recognizer.h"

namespace region_ocr_double {

class ScriptedRegionRecognizer final : public IOcrRegionRecognizer {
 public:
  void BuildOcrLanguageList(std::wstring* out, const int32_t* ids, size_t count) override;
  void RecognizeRegionChars(const std::wstring& languages, const std::wstring& imagePath,
                            const std::vector<CPdfiumRect>& rects,
                            std::vector<std::vector<OcrCharResult>>* results) override;

  // One list per rectangle, in order; rectangles past the script get an
  // empty list.
  std::vector<std::vector<OcrCharResult>> script;
  // Answer no list at all.
  bool fail = false;

  // What was asked.
  std::vector<int32_t> languageIds;
  std::wstring languages;
  std::wstring imagePath;
  std::vector<CPdfiumRect> rects;
  int calls = 0;
};

// A recognised character `c` with the box {left, right, bottom, top}.
OcrCharResult Char(wchar_t c, float left, float right, float bottom = 0, float top = 10);

}  // namespace region_ocr_double
