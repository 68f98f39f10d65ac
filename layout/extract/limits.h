#pragma once

// Limits of page element extraction against hostile pages: how many tiny
// glyphs a text page keeps, how large a path may be to stay a path, how
// far flattening and baseline bins may grow, and the list sizes past which
// the filter passes and band cuts leave a page alone.

#include <cstddef>
#include <cstdint>

namespace extract_limits {

// Glyphs whose advance is below 3 in both directions that a text page
// keeps; later ones are dropped.
inline constexpr int32_t kMaxTinyGlyphs = 50000;

// Points of a path that capture keeps as a path element; a larger path is
// output as a plain rectangle of its box.
inline constexpr size_t kMaxPathPoints = size_t{1} << 19;

// Edges a flattened path holds before its further curves are taken as
// their chords.
inline constexpr size_t kMaxFlatEdges = size_t{1} << 20;

// Edges that cutting curves into pieces may add over one page's paths and
// clip paths together; past them every further curve of the page is taken
// as its chord. A page whose many paths each flatten into huge numbers of
// pieces (a clip of long curves that every later object repeats, drawn
// under a matrix that grew without bound) costs no more than this.
inline constexpr size_t kMaxPageCurveEdges = size_t{1} << 22;

// Pieces one Bezier curve is cut into at most while flattening.
inline constexpr int kMaxCurvePieces = 1024;

// Lines the visibility scan of a path tests at most.
inline constexpr int kMaxScanLines = 1002;

// Baseline bins a word pool spans at most (4 points of baseline each);
// words beyond the span fall into its outermost bins.
inline constexpr int32_t kMaxPoolBins = int32_t{1} << 16;

// Column and row edges of a grid that becomes a table grid.
inline constexpr size_t kMaxTableGridEdges = 64;

// Form objects nested inside one another that the page walk enters.
inline constexpr int kMaxFormDepth = 32;

// Runs of Type 3 glyphs without usable text that one text object may
// picture each on its own; with more the whole object is one picture.
inline constexpr size_t kMaxGlyphPictureRuns = 16;

// Entries of the path list and the raster list up to which the first two
// filter passes run, and past which the last one leaves the page alone.
inline constexpr size_t kMaxPreFilterEntries = 9999;
inline constexpr size_t kMaxPostFilterEntries = 10000;

// A cluster of more members or more path points than these is collapsed
// into one region in merge mode 1.
inline constexpr size_t kMaxMergeMembers = 24;
inline constexpr int32_t kMaxMergePathPoints = 1000;

}  // namespace extract_limits
