#pragma once

// Conversions of floats into the whole writer units of the layout targets
// and the exporters. Every conversion saturates at the 32-bit range and
// maps NaN to 0, so that hostile geometry never makes an undefined
// float-to-integer conversion.

#include <cstdint>

// Rounds half away from zero: adds 0.5 to a value above 0 and -0.5 to any
// other value (so 0 and -0 give 0), then truncates toward zero.
int32_t RoundHalfAway(float value);
// The same in double precision.
int32_t RoundHalfAwayDouble(double value);
// Truncates toward zero.
int32_t TruncateToInt32(double value);

// A 64-bit sum or difference of writer units taken back into 32 bits,
// saturating.
int32_t ClampToInt32(int64_t value);
