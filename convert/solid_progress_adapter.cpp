/*
 * Attach installs OnProgress as the SDK's handler; each report then updates the stage count and
 * offset, moves the host's position and may pass back a cancel.
 */
#include "convert/solid_progress_adapter.h"

#include <cmath>

float SdkProgressPercent(int64_t offset, int64_t progress, int64_t maximum) {
  int64_t divisor = offset + maximum - 1;
  if (divisor == 0) return 0.0f;
  // Offset 2, progress 5 and maximum 10 give 6 / 11, or 54.5, cut to 54.
  float value = static_cast<float>(offset + progress - 1) / static_cast<float>(divisor) * 100.0f;
  // Converting a float outside the int32_t range is undefined, hence the test before the cast.
  if (!std::isfinite(value) || std::fabs(value) >= 2147483647.0f) return 0.0f;
  return static_cast<float>(static_cast<int32_t>(value));
}

void CSolidProgressAdapter::Attach(IConvertProgress* sink) {
  sink_ = sink;
  if (!converter_) return;
  sink_->SetRange(0.0f, 100.0f);
  converter_->SetProgressHandler([this](const convsdk::ProgressReport& report) { OnProgress(report); });
}

void CSolidProgressAdapter::OnProgress(const convsdk::ProgressReport& report) {
  if (!sink_) return;
  int64_t progress = report.progress;
  if (report.status != lastStatus_) ++stageCount_;
  if (stageCount_ < stageLimit_) {
    offset_ += stageStep_;
    progress = 0;
  }
  sink_->SetPosition(SdkProgressPercent(offset_, progress, report.maxProgress));
  if (sink_->IsCancelled() && converter_) converter_->Cancel();
  lastStatus_ = report.status;
}
