#pragma once

// Caps the renderer applies to hostile input, on top of the platform-wide
// limits of platform/pdf/base/limits.h (bitmap size, form and Type 3
// nesting).

#include <cstddef>
#include <cstdint>

namespace pdfium_render_limits {

// Page objects drawn between two pause checks of a progressive render.
inline constexpr int kObjectsPerPause = 100;
// Device coordinates are clamped to this magnitude before cairo sees them
// (its 24.8 fixed-point numbers wrap at about 8.4 million).
inline constexpr double kMaxDeviceCoordinate = 1 << 22;
// Widest and tallest cairo surface.
inline constexpr int kMaxSurfaceSide = 32767;
// A tiling pattern's cell is rendered at most this many pixels a side and
// then repeated.
inline constexpr int kMaxTilingCellSide = 2048;
// Tiles of a pattern whose steps exceed a cell drawn one by one at most.
inline constexpr double kMaxDirectTiles = 64;
// Colour stops sampled from an axial or radial shading's function.
inline constexpr int kShadingStops = 256;
// Shadings whose sampled stops one device keeps (16 KiB or so each).
inline constexpr size_t kKeptGradientShadings = 1024;
// Patches or triangles of one mesh shading that are drawn.
inline constexpr size_t kMaxMeshPatches = size_t{1} << 20;
// Nested content one render draws, all depths and layers together: form
// XObjects, pattern cell copies and soft-mask groups, and apart from them
// Type 3 glyphs. Content that draws other content many times over (a
// fan-out doubling at every level) is left out past them.
inline constexpr size_t kMaxRenderFormDraws = size_t{1} << 16;
inline constexpr size_t kMaxRenderGlyphDraws = size_t{1} << 20;
// Nesting of OCMD visibility expressions (VE).
inline constexpr int kMaxVisibilityExpressionDepth = 32;
// Bytes of rasterised glyphs one device keeps.
inline constexpr size_t kMaxGlyphCacheBytes = size_t{32} << 20;
// Bytes of rasterised glyphs the copies of one file share.
inline constexpr size_t kMaxSharedGlyphBytes = size_t{32} << 20;
// Glyphs larger than this many device pixels are filled as outlines
// instead of being cached as bitmaps.
inline constexpr int kMaxCachedGlyphSide = 256;
// Decoded images the render cache of a document keeps for all its pages
// together, in bytes, unless the host sets another limit; and the images
// it keeps at most, whatever their size (images that fail to decode are
// kept as empty entries).
inline constexpr size_t kDefaultImageCacheBytes = size_t{64} << 20;
inline constexpr size_t kMaxImageCacheEntries = size_t{1} << 14;
// Of those bytes, the images no page holds any more (their pages were
// cleared) that are kept for the pages still to draw them.
inline constexpr size_t kReleasedImageCacheBytes = size_t{16} << 20;
// An image is kept only when the objects its pixels depend on (its
// dictionary with what it refers to: colour space, decode array, masks,
// filter parameters) number at most this many and nest at most this deep.
inline constexpr size_t kMaxImageKeyObjects = 512;
// Forms of kept images made for drawing them (scaled to the device), kept
// for the next draw at the same matrix: bytes and entries of one document
// together.
inline constexpr size_t kMaxDrawnFormBytes = size_t{16} << 20;
inline constexpr size_t kMaxDrawnFormEntries = 1024;
inline constexpr int kMaxImageKeyDepth = 16;

}  // namespace pdfium_render_limits
