#pragma once

// The plain text of a recognised engine document with what the engine
// thinks of each of its characters: its confidence (0 to 100, the value of
// the character's first variant) and whether it is flagged as uncertain
// (confidence below 60). Text blocks come in reading order, a table's
// cells as text blocks of their own in the table's place; inside a
// paragraph a line break is U+2028, and paragraphs are separated by
// U+2029. Line and paragraph breaks count as characters the engine is sure
// of.

#include <cstdint>

#include "platform/ocr/ocr_engine.h"

namespace ocr {

// Characters below this confidence are flagged.
inline constexpr int32_t kOcrFlaggedBelow = 60;

class IOcrPlainText : public IOcrObject {
 public:
  // The whole text (an engine string).
  virtual OcrResult GetText(wchar_t** text) = 0;
  virtual OcrResult GetCharCount(int32_t* count) = 0;
  // The confidence of character `index`.
  virtual OcrResult GetCharConfidence(int32_t index, int32_t* confidence) = 0;
  // kOcrTrue in `flagged` when character `index` is uncertain.
  virtual OcrResult IsCharFlagged(int32_t index, int16_t* flagged) = 0;
};

// The plain text of every recognised page of `document`, read through its
// layouts (`engine` makes the character parameters); one reference for
// the caller. A failing layout call gives its result.
OcrResult GetDocumentPlainText(IOcrEngine* engine, IOcrDocument* document, IOcrPlainText** text);

}  // namespace ocr
