#include "ocr/engine/abbyy_exception.h"

#include "platform/ocr/ocr_counted.h"

void GetFREngineErrorText(CFREngineString* text) {
  if (!text) return;
  *text = L"";
  ocr::OcrPtr<ocr::IOcrErrorInfo> info;
  if (ocr::GetOcrErrorInfo(0, info.Out()) == ocr::kOcrOk && info) {
    CFREngineString description;
    if (info->GetDescription(description.Out()) >= 0 && description.Get()) {
      *text = std::move(description);
      return;
    }
  }
  *text = L"Unknown error";
}

void CheckFREngineResult(ocr::OcrResult result) {
  if (result >= 0) return;
  CFREngineString text;
  GetFREngineErrorText(&text);
  throw ztOCR::CAbbyyException(text);
}
