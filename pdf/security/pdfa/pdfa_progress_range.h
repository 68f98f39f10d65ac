#pragma once

// CPdfAProgressRange: a pass's share [from, to] of its parent's range. A
// position p in the pass's own range (0 to scale) reaches the parent as
// from + (to - from) x p / scale; step codes pass through unchanged.

#include "pdf/security/pdfa/pdfa_progress_sink.h"

class CPdfAProgressRange : public IPdfAProgressSink {
 public:
  // A null parent makes a range that reports nothing.
  CPdfAProgressRange(IPdfAProgressSink* parent, float from, float to, float scale = 1.0f)
      : parent_(parent), from_(from), to_(to), scale_(scale) {}

  // Sets the scale to max - min; reports nothing.
  void SetRange(float min, float max) override { scale_ = max - min; }
  void SetPosition(float pos) override;
  void ReportStep(int32_t code) override;

 private:
  IPdfAProgressSink* parent_;
  float from_;
  float to_;
  float scale_;
};
