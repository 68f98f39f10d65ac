/*
 * Converts per-phase counters into one overall fraction, throttles the reports to the host and
 * returns whether saving may go on.
 */
#include "hostapi/base/save_progress_callback.h"

#include "api/public/pdf_progress.h"

namespace {

// A fraction is reported only when it passed the last one by more than this.
constexpr double kReportStep = 0.0009;

}  // namespace

bool CSaveProgressCallback::operator()(int32_t& phase, int32_t& total, int32_t& current) {
  if (phase == 0) {
    phaseCount_ = total;
    phaseScale_ = total != 0 ? 1.0f / static_cast<float>(total) : 0.0f;
  } else if (phase > 0 && total > 0) {
    // With 4 phases, phase 2 at 5 of 10 gives (0.5 + 1) * 0.25 = 0.375.
    const float fraction =
        (static_cast<float>(current) / static_cast<float>(total) + static_cast<float>(phase - 1)) * phaseScale_;
    float reported = -1.0f;
    // Completion bypasses the step threshold, so 1.0 is reported even straight after 0.9995.
    if (fraction > 1.0f || (current == total && phase == phaseCount_)) {
      reported = 1.0f;
    } else if (static_cast<double>(fraction) > static_cast<double>(lastFraction_) + kReportStep) {
      reported = fraction;
    }
    if (reported >= 0.0f) {
      lastFraction_ = reported;
      if (host_) host_->SetPosition(reported);
    }
  }
  return !(host_ && host_->IsStopRequested());
}
