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
// The JPEG encodings of cut pictures kept so that a picture of the same
// pixels is not encoded again: pictures of at most this many pixel bytes,
// and at most this many bytes of encodings kept in all.
inline constexpr size_t kMaxStoredPicturePixelBytes = size_t{1} << 20;
inline constexpr size_t kMaxEncodedPictureStoreBytes = size_t{2} << 20;
// The source JPEGs a render looks at for pictures that may keep their
// bytes (the first ones drawn), and the largest such JPEG kept.
inline constexpr size_t kMaxDrawnJpegsPerRender = 32;
inline constexpr int64_t kMaxSourceJpegBytes = int64_t{64} << 20;
