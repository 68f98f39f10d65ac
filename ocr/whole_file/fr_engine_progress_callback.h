#pragma once

// CFREngineProgressCallback: the document-events callback of one stage of
// a whole-file conversion: it answers the engine's progress events with the
// converter's cancel state and turns them into the conversion's overall
// progress (stage base plus the step's share). It lives on the stack for
// its stage; the engine's reference counting does nothing.

#include <cstdint>

#include "platform/ocr/ocr_engine.h"

class CFREngineConverter;

class CFREngineProgressCallback final : public ocr::IOcrDocumentEvents {
 public:
  // `base` in hundredths of a percent; `count` the number of stages.
  CFREngineProgressCallback(CFREngineConverter* owner, int64_t base, int64_t count)
      : owner_(owner), base_(base), count_(count) {}
  ~CFREngineProgressCallback() override = default;

  // 0xFFFFFFFF for a null out pointer or any id but the document-events
  // id, which hands out this object.
  ocr::OcrResult QueryInterface(const ocr::OcrInterfaceId& id, void** out) override;
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  // Sets the engine's cancel flag from the converter; otherwise reports
  // the overall progress. E_POINTER without a flag.
  ocr::OcrResult OnProgress(int32_t reserved, int32_t percentage, int16_t* cancel) override;
  // Answers "go on".
  ocr::OcrResult OnCancelQuery(int32_t reserved1, int32_t reserved2, int32_t reserved3, int16_t* cancel) override;
  ocr::OcrResult OnEnd() override;

 private:
  CFREngineConverter* owner_;
  int64_t base_;
  int64_t count_;
};
