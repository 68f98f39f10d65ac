/*
 * Answers the engine's document events: both event methods report success and clear the cancel
 * flag when one is passed.
 */
#include "hostapi/ocr/ocr_processor_callback.h"

ocr::OcrResult COcrProcessorCallback::QueryInterface(const ocr::OcrInterfaceId& id, void** out) {
  if (!out) return ocr::kOcrPointer;
  // For any other id *out is cleared, so the caller is not left with a stale pointer.
  if (!(id == ocr::kOcrDocumentEventsId)) {
    *out = nullptr;
    return ocr::kOcrNoInterface;
  }
  *out = static_cast<ocr::IOcrDocumentEvents*>(this);
  return ocr::kOcrOk;
}

ocr::OcrResult COcrProcessorCallback::OnProgress(int32_t, int32_t, int16_t* cancel) {
  if (cancel) *cancel = 0;
  return ocr::kOcrOk;
}

ocr::OcrResult COcrProcessorCallback::OnCancelQuery(int32_t, int32_t, int32_t, int16_t* cancel) {
  if (cancel) *cancel = 0;
  return ocr::kOcrOk;
}
