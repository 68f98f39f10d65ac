#pragma once

// Recognition languages: the engine's language names ("English",
// "ChinesePRC", ...) and the Tesseract models that read them, and the
// language factory that makes language objects from texts of names joined
// by "," or "+".

#include <string>
#include <vector>

#include "platform/ocr/ocr_engine.h"

namespace ocr {

// The Tesseract model of a language name ("eng" for "English"); empty for a
// name no model reads.
std::string TesseractModelOf(const std::wstring& name);

// The models of a language text, each once, in the order of the names:
// names no model reads and models not in `installed` (a model is kept
// when `installed` answers true) are left out, their names appended to
// `*missing` (may be null). "eng" when nothing remains.
std::vector<std::string> TesseractModelsOf(const std::wstring& text, bool (*installed)(const std::string& model),
                                           std::vector<std::wstring>* missing);

// A new language factory with one reference; null when memory runs out.
IOcrLanguageFactory* NewOcrLanguageFactory();

// The text of a language object of this framework (empty for null).
std::wstring LanguageTextOf(IOcrObject* language);

}  // namespace ocr
