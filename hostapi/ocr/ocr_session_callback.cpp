/*
 * Carries the engine's recognition progress to the session and the session's cancel state back to
 * the engine. Cancelling goes through OnProgress alone, since OnCancelQuery answers no whatever
 * the session's state.
 */
#include "hostapi/ocr/ocr_session_callback.h"

#include "hostapi/ocr/ocr_session.h"

namespace {

constexpr ocr::OcrResult kNotAnswered = static_cast<ocr::OcrResult>(0xFFFFFFFF);

}  // namespace

ocr::OcrResult COcrSessionCallback::QueryInterface(const ocr::OcrInterfaceId& id, void** out) {
  if (!out) return kNotAnswered;
  *out = nullptr;
  if (!(id == ocr::kOcrDocumentEventsId)) return kNotAnswered;
  *out = static_cast<ocr::IOcrDocumentEvents*>(this);
  AddRef();
  return ocr::kOcrOk;
}

ocr::OcrResult COcrSessionCallback::OnProgress(int32_t, int32_t percentage, int16_t* cancel) {
  if (!cancel) return kNotAnswered;
  if (session_->IsCancelled()) {
    *cancel = static_cast<int16_t>(0xFFFF);
    return ocr::kOcrOk;
  }
  *cancel = 0;
  // A zero divisor counts as 1, which keeps the division below defined.
  int64_t divisor = divisor_ != 0 ? divisor_ : 1;
  float scaled = static_cast<float>(static_cast<int64_t>(percentage) * 100 / divisor);
  // With base 20 and divisor 1, 50 percent gives 2350 + 0.8 * 5000 = 6350. 100 percent gives
  // 10350, which ReportProgress cuts to 10000.
  auto value = static_cast<int64_t>(static_cast<float>(base_ * 100 + 350) + 0.8f * scaled);
  session_->ReportProgress(value);
  return ocr::kOcrOk;
}

ocr::OcrResult COcrSessionCallback::OnCancelQuery(int32_t, int32_t, int32_t, int16_t* cancel) {
  if (!cancel) return kNotAnswered;
  *cancel = 0;
  return ocr::kOcrOk;
}
