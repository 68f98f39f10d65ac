/*
 * Plays back scripted characters in place of real OCR and keeps a journal for the tests: language
 * ids pile up over calls, while the other arguments are overwritten.
 */
#include "tests/support/region_ocr_double/region_ocr_double.h"

namespace region_ocr_double {

// Ids 7 and 9 give "L7,L9"; text already in `out` is kept and gets a comma after it.
void ScriptedRegionRecognizer::BuildOcrLanguageList(std::wstring* out, const int32_t* ids, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    languageIds.push_back(ids[i]);
    if (!out->empty()) *out += L",";
    *out += L"L" + std::to_wstring(ids[i]);
  }
}

void ScriptedRegionRecognizer::RecognizeRegionChars(const std::wstring& languageList, const std::wstring& path,
                                                    const std::vector<CPdfiumRect>& asked,
                                                    std::vector<std::vector<OcrCharResult>>* results) {
  ++calls;
  languages = languageList;
  imagePath = path;
  rects = asked;
  // The journal is filled before this return, so a failing call is still counted.
  if (fail) return;
  for (size_t i = 0; i < asked.size(); ++i) results->push_back(i < script.size() ? script[i] : std::vector<OcrCharResult>());
}

OcrCharResult Char(wchar_t c, float left, float right, float bottom, float top) {
  OcrCharResult result;
  result.text = std::wstring(1, c);
  result.rect = CPdfiumRect::FromLRBT(left, right, bottom, top);
  return result;
}

}  // namespace region_ocr_double
