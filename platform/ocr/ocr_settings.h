#pragma once

// The engine's parameter objects: numbered settings holding a number, an
// object or a text. Every engine of the framework makes its parameter
// objects here, so that each export family is its own class.

#include <map>
#include <string>

#include "platform/ocr/ocr_engine.h"

namespace ocr {

// A new parameter object of `kind` with one reference; null when memory
// runs out.
IOcrParams* NewOcrParams(OcrParamsKind kind);

// The number setting `setting` of `params`, or `fallback` when `params` is
// null or the setting reads 0 (never set, or set to 0).
int32_t ReadOcrSetting(IOcrParams* params, int32_t setting, int32_t fallback);

}  // namespace ocr

namespace ocr {

// The number settings stored on a parameter object of this framework, by
// setting (empty for any other object).
std::map<int32_t, int32_t> OcrNumberSettings(IOcrParams* params);

// A new empty number list with one reference; null when memory runs out.
IOcrIntCollection* NewOcrIntCollection();

// The language text the recognition parameters carry: their language
// object's text, else their language name, else "English".
std::wstring RecognitionLanguageText(IOcrParams* recognition);

// The recognition parameters a document-processing object carries (one
// reference), or null.
IOcrParams* RecognitionParamsOf(IOcrParams* documentProcessing);

}  // namespace ocr
