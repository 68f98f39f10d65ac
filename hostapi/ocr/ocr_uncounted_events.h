#pragma once

// COcrUncountedEvents: the base of the OCR document-event callbacks that
// live inside their owner: they count no references (AddRef and Release
// answer 1) and do nothing at the end of the document.

#include <cstdint>

#include "platform/ocr/ocr_engine.h"

class COcrUncountedEvents : public ocr::IOcrDocumentEvents {
 public:
  uint32_t AddRef() final { return 1; }
  uint32_t Release() final { return 1; }
  // Stores and reports nothing.
  ocr::OcrResult OnEnd() final { return ocr::kOcrOk; }
};
