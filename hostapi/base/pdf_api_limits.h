#pragma once

// Limits of the public document objects against hostile input.

#include <cstddef>
#include <cstdint>

namespace pdf_api_limits {

// Largest decoded PDF stream a memory stream holds.
inline constexpr size_t kMaxDecodedStreamBytes = size_t{256} << 20;

// Most steps a walk over outline items (repair, Count updates up the
// Parent chain) takes before it stops; a damaged tree beyond that is left
// as it is.
inline constexpr size_t kMaxOutlineSteps = size_t{1} << 20;

// Largest signature object read from the file to find its ByteRange and
// Contents values.
inline constexpr size_t kMaxSignatureObjectBytes = size_t{64} << 20;

// Most items read from a host's list.
inline constexpr uint64_t kMaxListItems = uint64_t{1} << 20;

// Largest picture, in pixels, a page is turned into when its overlapping
// graphics are flattened (one pixel per point: about 5,800 points square).
inline constexpr int64_t kMaxFlattenedPagePixels = int64_t{1} << 25;

// Deepest nesting of form objects walked when page objects are collected.
inline constexpr int kMaxFormObjectNesting = 64;

// Most parameter steps one Bezier segment is flattened into, and most
// points the polygons of one path hold; a longer outline is cut there.
inline constexpr size_t kMaxBezierSteps = 1024;
inline constexpr size_t kMaxPathPolygonPoints = size_t{1} << 20;

// Largest integer polygon coordinate (hundredths of a point); farther
// points are held there, within the clipper's exact range.
inline constexpr int64_t kMaxPolygonCoordinate = int64_t{1} << 50;

// Largest side and area, in pixels, of the page bitmaps the hidden-text
// analysis and its preview render at one pixel per point.
inline constexpr int64_t kMaxHiddenTextBitmapSide = 14400;
inline constexpr int64_t kMaxHiddenTextBitmapPixels = int64_t{1} << 26;

}  // namespace pdf_api_limits
