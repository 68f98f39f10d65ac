#pragma once

// CFREnginePasswordCallback: the engine's password callback over a
// password source (not owned). Reference-counted from 1; the last Release
// deletes it.

#include <cstdint>

#include "ocr/recognition/ocr_password_source.h"
#include "platform/ocr/ocr_engine.h"

class CFREnginePasswordCallback final : public ocr::IOcrPasswordCallback {
 public:
  explicit CFREnginePasswordCallback(IOcrPasswordSource* source) : source_(source) {}

  // kOcrInvalidArgument for a null out pointer; the password-callback id
  // hands out this object (a reference added); any other id clears the
  // out pointer and answers kOcrNoInterface.
  ocr::OcrResult QueryInterface(const ocr::OcrInterfaceId& id, void** out) override;
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override;
  // Asks the source; 0 with the answer written back, 1 (nothing changed)
  // when the source did not answer.
  ocr::OcrResult OnPasswordRequest(int16_t kind, int16_t* hasPassword, wchar_t** password) override;

 private:
  ~CFREnginePasswordCallback() override = default;

  IOcrPasswordSource* source_;
  uint32_t refs_ = 1;
};
