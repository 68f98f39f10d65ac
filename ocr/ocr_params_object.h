#pragma once

// COcrParamsObject: the OCR parameter object a host gets from the OCR
// factory and hands to converters. It holds the OCR engine (loaded or not)
// and the recognition settings. It answers only kOcrParamsObjectId.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_unknown.h"
#include "ocr/process_params.h"
#include "platform/ocr/ocr_engine.h"

inline constexpr PdfInterfaceId kOcrParamsObjectId = {
    0xD4116C3E, 0x7C8E, 0x4C4E, {0x9B, 0x90, 0x9A, 0x77, 0x57, 0xDE, 0xA8, 0x2D}};

class COcrParamsObject final : public CPdfRefCounted<IPdfUnknown> {
 public:
  // Over `engine` (a reference of its own); a null engine is not loaded.
  explicit COcrParamsObject(ocr::IOcrEngine* engine);

  // True only for kOcrParamsObjectId; then, when `out` is not null, hands
  // out this object with a reference added.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  bool IsEngineLoaded() const { return engine_ != nullptr; }
  // The engine; null when none is loaded.
  ocr::IOcrEngine* GetEngine() const { return engine_; }
  CProcessParams* GetProcessParams() { return &params_; }

 private:
  ~COcrParamsObject() override;

  ocr::IOcrEngine* engine_;
  CProcessParams params_;
};

// The OCR parameter object behind `object` (no reference added); null for
// null or an object that does not answer kOcrParamsObjectId.
COcrParamsObject* AsOcrParamsObject(IPdfUnknown* object);
