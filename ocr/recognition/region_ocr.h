#pragma once

// Character OCR of one region of a page image: the region is cut out into
// a private work file (removed at once), recognised on its own, and every
// recognised character comes back with its text, the engine's value of
// its first variant (the confidence) and its box in pixels of the region.
// Nothing is kept between calls; failures give fewer or no records.

#include <cstdint>
#include <string>
#include <vector>

#include "ocr/engine/fr_engine_ptr.h"
#include "platform/ocr/ocr_engine.h"
#include "platform/pdf/base/pdfium_rect.h"

struct OcrCharRecord {
  std::wstring text;
  int32_t value = 0;
  // Pixels of the cut region: left, right, bottom, top (y down, so the
  // bottom is the larger value).
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
};

// Recognises `region` ({left, right, bottom, top} in pixels of the image,
// y down) of the image file at `imagePath` in the languages of
// `languages` (names joined by ","; empty: the engine's defaults) and
// appends the characters in the layout's block, paragraph and character
// order.
void RecognizeImageRegion(const CFREnginePtr& engine, const std::wstring& languages, const std::wstring& imagePath,
                          const CPdfiumRect& region, std::vector<OcrCharRecord>* out);

// The characters of a text block, and of the text blocks of a table's
// cells (other cells, tables in tables among them, add nothing).
void CollectTextBlockChars(const CFREnginePtr& engine, ocr::IOcrTextBlock* block, std::vector<OcrCharRecord>* out);
void CollectTableChars(const CFREnginePtr& engine, ocr::IOcrTableBlock* table, std::vector<OcrCharRecord>* out);
