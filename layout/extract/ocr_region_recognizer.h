#pragma once

// IOcrRegionRecognizer: what the OCR check of word texts asks of the OCR
// engine: the engine's names of recognition languages, and the characters
// it recognises over areas of a rendered page image. The pipeline hands
// one to capture; without one nothing is recognised.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"

// One character the OCR engine recognised: its text (only the first
// character counts), a value the check carries along unread, and its box
// in page coordinates.
struct OcrCharResult {
  std::wstring text;
  int32_t value = 0;
  CPdfiumRect rect;
};

class IOcrRegionRecognizer {
 public:
  virtual ~IOcrRegionRecognizer() = default;

  // Appends to *out the engine's names of the `count` language ids (1 to
  // 297; another id names "English") joined with ","; with a count of 0
  // *out is left as it was.
  virtual void BuildOcrLanguageList(std::wstring* out, const int32_t* ids, size_t count) = 0;

  // Recognises the part of the page image at `imagePath` covering the
  // union of `rects` (page coordinates, scaled by the image's resolution
  // over 72) in `languages`, and appends to *results, for each rectangle
  // in order, the characters whose boxes overlap it by a ratio of at
  // least 0.7; nothing for an empty list. Failures append nothing.
  virtual void RecognizeRegionChars(const std::wstring& languages, const std::wstring& imagePath,
                                    const std::vector<CPdfiumRect>& rects,
                                    std::vector<std::vector<OcrCharResult>>* results) = 0;
};
