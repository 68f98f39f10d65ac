#pragma once

// Words read back from a page image with the OCR engine: the language
// list for the engine, the overlap measure between a recognised item and a
// word, and the recognition of the region that covers a set of words with
// every recognised item matched to the words it overlaps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/model/layout_ocr_recognizer.h"
#include "platform/pdf/base/pdfium_rect.h"

// The engine's names of `count` language codes joined by ","; `*out` is
// left as it was for a count of 0. Without a recogniser every code is
// "English".
void BuildOcrLanguageList(const ILayoutOcrRecognizer* recognizer, const uint32_t* codes, size_t count,
                          std::wstring* out);

// How much two rectangles {left, right, bottom, top} overlap: 0 unless the
// sums of their widths and of their heights exceed their joint extents
// (touching edges do not overlap); otherwise the larger of the two shares
// of the overlap, by area when the overlap's height is under half of both
// heights, else by width.
float MeasureOverlapRatio(const CPdfiumRect& a, const CPdfiumRect& b);

// Recognises the part of the page image at `imagePath` (a BMP with its
// resolution) that covers all `words` (page space) with the languages, and
// gives one list per word, in word order, of the recognised items (mapped
// to page space) that overlap it by more than 0.7, in recognition order.
// Nothing for no words; empty lists without a recogniser, or when the
// image has no size or resolution.
void RecognizeWordRegions(ILayoutOcrRecognizer* recognizer, const std::wstring& languages,
                          const std::wstring& imagePath, const std::vector<CPdfiumRect>& words,
                          std::vector<std::vector<OcrRegionItem>>* result);
