/*
 * Rescales positions for the host: in a range of 0 to 50, 25 becomes 0.7 for the old document.
 */
#include "hostapi/compare/progress_range_adapter.h"

namespace textedit::compare {

void CProgressRangeAdapter::SetPosition(float value) {
  if (!host_ || !(high_ > low_) || !(value > low_)) return;
  host_->SetPosition(value * 0.2f / (high_ - low_) + (first_ ? 0.6f : 0.8f));
}

}  // namespace textedit::compare
