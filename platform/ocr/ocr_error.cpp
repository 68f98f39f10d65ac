/*
 * Keeps the last failure text of each thread and hands it out as an error object: OcrFailure
 * stores the text while passing the result code through, and GetOcrErrorInfo on the same thread
 * then fetches it.
 */
#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_engine.h"

namespace ocr {

namespace {

thread_local std::wstring t_errorText;

// Owns a copy of the text, so a later failure on the thread does not change it.
class CErrorInfo final : public COcrCounted<IOcrErrorInfo> {
 public:
  explicit CErrorInfo(std::wstring text) : text_(std::move(text)) {}
  OcrResult GetDescription(wchar_t** text) override {
    if (!text) return kOcrPointer;
    *text = AllocOcrString(text_.c_str());
    return *text ? kOcrOk : kOcrOutOfMemory;
  }

 private:
  std::wstring text_;
};

}  // namespace

void SetOcrErrorText(const std::wstring& text) { t_errorText = text; }

std::wstring GetOcrErrorText() { return t_errorText; }

OcrResult OcrFailure(OcrResult result, const std::wstring& text) {
  t_errorText = text;
  return result;
}

OcrResult GetOcrErrorInfo(uint32_t reserved, IOcrErrorInfo** info) {
  if (!info) return kOcrPointer;
  *info = nullptr;
  if (reserved != 0) return kOcrInvalidArgument;
  // Reading does not clear the text, so a second request finds it again.
  if (t_errorText.empty()) return kOcrFalseResult;
  *info = new CErrorInfo(t_errorText);
  return kOcrOk;
}

}  // namespace ocr
