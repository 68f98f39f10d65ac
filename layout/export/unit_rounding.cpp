/*
 * Narrows wider numbers to int32_t: the three floating-point conversions leave NaN and the range
 * to Saturate, while the integer one compares in 64 bits and never passes through a double.
 */
#include "layout/export/unit_rounding.h"

#include <cmath>
#include <limits>

namespace {

int32_t Saturate(double value) {
  if (std::isnan(value)) return 0;
  // Both 32-bit limits are exact as doubles, so whatever passes these tests fits the cast.
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

// NaN fails the comparison, stays NaN and becomes 0 in Saturate; -2.5 becomes -3.0 and then -3.
int32_t RoundHalfAway(float value) { return Saturate(value > 0.0f ? value + 0.5f : value - 0.5f); }

int32_t RoundHalfAwayDouble(double value) { return Saturate(value > 0.0 ? value + 0.5 : value - 0.5); }

int32_t TruncateToInt32(double value) { return Saturate(value); }

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
