/*
 * Forwards range and position to the edit step's adapter, or drops them without one.
 */
#include "hostapi/ocr/ocr_region_progress.h"

#include "hostapi/base/progress_adapter.h"

void COcrRegionProgress::SetRange(float minimum, float maximum) {
  if (context_) context_->SetRange(minimum, maximum);
}

void COcrRegionProgress::SetPosition(float position) {
  if (context_) context_->SetPosition(position);
}
