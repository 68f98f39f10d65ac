#include "pdf/security/pdfa/pdfa_progress_range.h"

void CPdfAProgressRange::SetPosition(float pos) {
  if (!parent_) return;
  // A zero scale would divide by zero: the pass then sits at its start.
  const float share = scale_ != 0.0f ? pos / scale_ : 0.0f;
  parent_->SetPosition(from_ + (to_ - from_) * share);
}

void CPdfAProgressRange::ReportStep(int32_t code) {
  if (parent_) parent_->ReportStep(code);
}
