#pragma once

// COcrProcessorCallback: the document events of an OCR-to-PDF processor.
// It never asks the engine to stop and takes no progress; it lives inside
// its processor and counts no references.

#include "hostapi/ocr/ocr_uncounted_events.h"

class COcrProcessorCallback final : public COcrUncountedEvents {
 public:
  COcrProcessorCallback() = default;
  ~COcrProcessorCallback() override = default;

  ocr::OcrResult QueryInterface(const ocr::OcrInterfaceId& id, void** out) override;
  ocr::OcrResult OnProgress(int32_t reserved, int32_t percentage, int16_t* cancel) override;
  ocr::OcrResult OnCancelQuery(int32_t reserved1, int32_t reserved2, int32_t reserved3, int16_t* cancel) override;
};
