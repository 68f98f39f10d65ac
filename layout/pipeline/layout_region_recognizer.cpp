/*
 * Both methods pass the held recogniser to free functions of the pipeline and hand their results
 * on in the form the capture expects. Results are added to what the caller's containers already
 * hold.
 */
#include "layout/pipeline/layout_region_recognizer.h"

#include "layout/pipeline/word_regions.h"

void CLayoutRegionRecognizer::BuildOcrLanguageList(std::wstring* out, const int32_t* ids, size_t count) {
  if (!out || !ids || count == 0) return;
  // Negative ids name no language, like any id past the table.
  std::vector<uint32_t> codes(ids, ids + count);
  // The names are joined in a local string, so text already in the output stays in front.
  std::wstring list;
  ::BuildOcrLanguageList(recognizer_, codes.data(), codes.size(), &list);
  *out += list;
}

void CLayoutRegionRecognizer::RecognizeRegionChars(const std::wstring& languages, const std::wstring& imagePath,
                                                   const std::vector<CPdfiumRect>& rects,
                                                   std::vector<std::vector<OcrCharResult>>* results) {
  if (!results) return;
  std::vector<std::vector<OcrRegionItem>> matched;
  RecognizeWordRegions(recognizer_, languages, imagePath, rects, &matched);
  for (const auto& items : matched) {
    // A group without items still adds an empty vector, which keeps the results in step with the
    // matched groups.
    std::vector<OcrCharResult> chars;
    for (const OcrRegionItem& item : items) chars.push_back(OcrCharResult{item.text, item.value, item.rect});
    results->push_back(std::move(chars));
  }
}
