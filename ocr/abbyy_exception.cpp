#include "ocr/abbyy_exception.h"

#include "api/utf8_conversion.h"

namespace {

std::string Narrow(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

}  // namespace

namespace ztOCR {

CAbbyyException::CAbbyyException(ocr::OcrResult result, const std::wstring& text)
    : std::runtime_error(Narrow(text)), result_(result), text_(text) {}

}  // namespace ztOCR

void CheckFREngineResult(ocr::OcrResult result) {
  if (result < 0) throw ztOCR::CAbbyyException(result, ocr::GetOcrErrorText());
}
