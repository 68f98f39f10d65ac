#pragma once

// The OCR layer's exception: a failing engine call, carrying the engine's
// error text.

#include <stdexcept>
#include <string>

#include "platform/ocr/ocr_engine.h"

namespace ztOCR {

class CAbbyyException : public std::runtime_error {
 public:
  CAbbyyException(ocr::OcrResult result, const std::wstring& text);

  ocr::OcrResult Result() const { return result_; }
  const std::wstring& Text() const { return text_; }

 private:
  ocr::OcrResult result_;
  std::wstring text_;
};

}  // namespace ztOCR

// A negative `result` throws CAbbyyException with the calling thread's
// engine error text; otherwise nothing happens.
void CheckFREngineResult(ocr::OcrResult result);
