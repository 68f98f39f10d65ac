/*
 * Passes the engine's document events to the converter that owns the running stage. A progress
 * event first asks whether the conversion was cancelled and only otherwise reports its percentage,
 * together with the base and count given for the stage. The converter must outlive the callback,
 * which holds a plain pointer to it.
 */
#include "ocr/whole_file/fr_engine_progress_callback.h"

#include "ocr/whole_file/fr_engine_converter.h"

namespace {

constexpr ocr::OcrResult kRefused = static_cast<ocr::OcrResult>(0xFFFFFFFF);

}  // namespace

ocr::OcrResult CFREngineProgressCallback::QueryInterface(const ocr::OcrInterfaceId& id, void** out) {
  if (!out) return kRefused;
  *out = nullptr;
  if (!(id == ocr::kOcrDocumentEventsId)) return kRefused;
  AddRef();
  *out = static_cast<ocr::IOcrDocumentEvents*>(this);
  return ocr::kOcrOk;
}

ocr::OcrResult CFREngineProgressCallback::OnProgress(int32_t, int32_t percentage, int16_t* cancel) {
  if (!cancel) return ocr::kOcrPointer;
  if (owner_->IsCancelled()) {
    *cancel = static_cast<int16_t>(ocr::kOcrTrue);
    return ocr::kOcrOk;
  }
  *cancel = 0;
  owner_->ReportStageProgress(base_, count_, percentage);
  return ocr::kOcrOk;
}

// Cancelling goes through OnProgress alone. Unlike there, a null flag is accepted here.
ocr::OcrResult CFREngineProgressCallback::OnCancelQuery(int32_t, int32_t, int32_t, int16_t* cancel) {
  if (cancel) *cancel = 0;
  return ocr::kOcrOk;
}

ocr::OcrResult CFREngineProgressCallback::OnEnd() {
  owner_->ReportStageEnd();
  return ocr::kOcrOk;
}
