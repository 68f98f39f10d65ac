#pragma once

// Limits of the layout pipeline against hostile pages.

#include <cstddef>
#include <cstdint>

// The largest 24-bit page image, in bytes: a render lowers its resolution
// in steps of 5 dots per inch until the image fits.
inline constexpr int64_t kMaxPageImageBytes = 134217727;
// The resolution step of that search.
inline constexpr int32_t kResolutionStep = 5;
// The spare page bitmaps kept between renders, of each kind (drawing
// bitmaps and page images): at most this many, and this many bytes.
inline constexpr size_t kMaxSpareBitmaps = 17;
inline constexpr size_t kMaxSpareBitmapBytes = size_t{128} << 20;
