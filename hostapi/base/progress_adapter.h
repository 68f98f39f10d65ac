#pragma once

// CProgressAdapter: the engine's pause query and progress sink over a
// host's IPdfProgress (may be null; not counted): a stop request pauses the
// engine, and range and positions go to the host unchanged.

#include "api/public/pdf_progress.h"
#include "pdf/model/engine_progress.h"
#include "platform/pdf/io/pdfium_pause.h"

class CProgressAdapter final : public IPdfiumPause, public IEngineProgress {
 public:
  explicit CProgressAdapter(IPdfProgress* progress) : progress_(progress) {}

  bool NeedToPauseNow() override { return progress_ && progress_->IsStopRequested(); }
  void SetRange(float minimum, float maximum) override {
    if (progress_) progress_->SetRange(minimum, maximum);
  }
  void SetPosition(float value) override {
    if (progress_) progress_->SetPosition(value);
  }

 private:
  IPdfProgress* progress_;
};
