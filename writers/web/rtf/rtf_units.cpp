/*
 * Converts point measures to integer RTF units, each through one clamp that bounds the value
 * before its integer cast.
 */
#include "writers/web/rtf/rtf_units.h"

#include "writers/web/rtf/limits.h"

int64_t ClampRtfNumber(double value) {
  // Only NaN differs from itself; it would pass both range checks and reach an undefined cast.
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

// 9.96 points give 20.42, hence 20.
int32_t RtfFontHalfPoints(double points) {
  const int64_t half = ClampRtfNumber(points * 2.0 + 0.5);
  return static_cast<int32_t>(half < 0 ? 0 : half > 2 * kMaxRtfFontSize ? 2 * kMaxRtfFontSize : half);
}
