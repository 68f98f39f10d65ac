#pragma once

// The OCR layer's exception and its one rule for engine results: a
// negative result throws ztOCR::CAbbyyException with the engine's
// description of the failure ("Unknown error" when it has none). It has no
// base class, so only the OCR layer's own catches see it; every object
// that the rest of the library or a host calls catches it at its boundary.

#include <string>

#include "ocr/engine/fr_engine_string.h"
#include "platform/ocr/ocr_engine.h"

namespace ztOCR {

class CAbbyyException {
 public:
  explicit CAbbyyException(const CFREngineString& text) : text_(text) {}
  explicit CAbbyyException(const std::wstring& text) : text_(text) {}

  // The engine's error text.
  std::wstring Text() const { return text_.Text(); }
  const CFREngineString& EngineText() const { return text_; }

 private:
  CFREngineString text_;
};

}  // namespace ztOCR

// Returns for a result that is not negative; throws CAbbyyException with
// the engine's error text otherwise.
void CheckFREngineResult(ocr::OcrResult result);

// Fills `text` with the engine's description of its last error, or
// "Unknown error" when the engine has none.
void GetFREngineErrorText(CFREngineString* text);
