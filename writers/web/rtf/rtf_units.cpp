#include "writers/web/rtf/rtf_units.h"

#include "writers/web/rtf/limits.h"

int64_t ClampRtfNumber(double value) {
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(kMaxRtfNumber)) return kMaxRtfNumber;
  if (value <= -static_cast<double>(kMaxRtfNumber)) return -kMaxRtfNumber;
  return static_cast<int64_t>(value);
}

int64_t FlowTwips(double points) {
  int64_t twips = ClampRtfNumber(points * 20.0);
  return twips < 0 ? 0 : twips;
}

int64_t ShapeTwips(double points) { return ClampRtfNumber(points * 20.0 + 0.5); }
