#pragma once

// Limits of the layout pipeline against hostile pages.

#include <cstdint>

// The largest 24-bit page image, in bytes: a render lowers its resolution
// in steps of 5 dots per inch until the image fits.
inline constexpr int64_t kMaxPageImageBytes = 134217727;
// The resolution step of that search.
inline constexpr int32_t kResolutionStep = 5;
