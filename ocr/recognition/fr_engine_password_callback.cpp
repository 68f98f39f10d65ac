/*
 * Adapts the engine's password requests to a password source, translating between the engine's
 * 16-bit flags and allocated strings and the source's bool and std::wstring.
 */
#include "ocr/recognition/fr_engine_password_callback.h"

#include <string>

ocr::OcrResult CFREnginePasswordCallback::QueryInterface(const ocr::OcrInterfaceId& id, void** out) {
  if (!out) return ocr::kOcrInvalidArgument;
  if (id == ocr::kOcrPasswordCallbackId) {
    AddRef();
    *out = static_cast<ocr::IOcrPasswordCallback*>(this);
    return ocr::kOcrOk;
  }
  *out = nullptr;
  return ocr::kOcrNoInterface;
}

uint32_t CFREnginePasswordCallback::Release() {
  uint32_t count = --refs_;
  if (count == 0) delete this;
  return count;
}

ocr::OcrResult CFREnginePasswordCallback::OnPasswordRequest(int16_t kind, int16_t* hasPassword, wchar_t** password) {
  if (!source_ || !hasPassword || !password) return ocr::kOcrFalseResult;
  // The engine passes true as -1, so a `kind` of -1 reaches the source as true, meaning the first
  // request, and other values as later ones.
  bool has = *hasPassword == -1;
  std::wstring text;
  if (source_->GetPassword(kind == -1, &has, &text) != 0) return ocr::kOcrFalseResult;
  *hasPassword = static_cast<int16_t>(has ? ocr::kOcrTrue : ocr::kOcrFalse);
  *password = ocr::AllocOcrString(text.c_str());
  return ocr::kOcrOk;
}
