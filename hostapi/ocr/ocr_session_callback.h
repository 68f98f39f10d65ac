#pragma once

// COcrSessionCallback: the document events of an OCR session's run, made
// on the run's stack. The engine's percentage p of its recognition becomes
// the session's progress 2350 + 80 p hundredths of a percent (stage base
// 20, divisor 1), and a cancel asked of the session stops the engine. It
// counts no references.

#include <cstdint>

#include "hostapi/ocr/ocr_uncounted_events.h"

class COcrSession;

class COcrSessionCallback final : public COcrUncountedEvents {
 public:
  COcrSessionCallback(COcrSession* session, int64_t base, int64_t divisor)
      : session_(session), base_(base), divisor_(divisor) {}
  ~COcrSessionCallback() override = default;

  ocr::OcrResult QueryInterface(const ocr::OcrInterfaceId& id, void** out) override;
  ocr::OcrResult OnProgress(int32_t reserved, int32_t percentage, int16_t* cancel) override;
  ocr::OcrResult OnCancelQuery(int32_t reserved1, int32_t reserved2, int32_t reserved3, int16_t* cancel) override;

 private:
  COcrSession* session_;
  int64_t base_;
  int64_t divisor_;
};
