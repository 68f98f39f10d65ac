#pragma once

// Limits of the RTF writer against hostile pages.

#include <cstddef>
#include <cstdint>

// Colour numbers stop below 65535, the number that marks "no background";
// a colour beyond the full table is written as colour 0 (black).
inline constexpr uint32_t kMaxRtfColors = 65535;
// Font numbers are 16-bit; a font beyond the full table is written as font 0.
inline constexpr uint32_t kMaxRtfFonts = 65536;
// Empty paragraphs that fill one vertical gap: a 20,000-point gap at most;
// the last one takes the rest.
inline constexpr uint32_t kMaxRtfGapParagraphs = 2000;
// Curve segments of one freeform shape (21 vertices each); the rest of a
// longer path is left out.
inline constexpr uint32_t kMaxRtfFreeformSegments = 50000;
// Points of the polygons of one fill written as a metafile picture, its
// curves flattened; a fill that needs more stays a freeform.
inline constexpr uint32_t kMaxRtfMetafilePoints = 32000;
// Edge pairs and vertices looked at to tell whether the figures of one
// nonzero fill cross and which of them bound it; a fill that needs more
// stays a freeform.
inline constexpr uint64_t kMaxRtfFillRuleSteps = 2000000;
// Dash pieces of one dashed path, each a line shape of its own; a path
// that would need more is drawn solid.
inline constexpr uint32_t kMaxRtfDashPieces = 4000;
// Font sizes are written in half points: sizes are taken within 0 to this.
inline constexpr int32_t kMaxRtfFontSize = 16383;
// Twips and other RTF numbers are kept within +/- this.
inline constexpr int64_t kMaxRtfNumber = 2147483647;

// The most room (twips: two points) kept after a raised or lowered word
// that its neighbour follows without a blank.
inline constexpr int64_t kMaxRtfExpandTwips = 40;
// The most room (twips: twelve points) given after a word that the print's
// font draws far narrower than the page (NarrowerPrint).
inline constexpr int64_t kMaxRtfNarrowPrintTwips = 240;
// The widest a blank between words is scaled ("\\charscalex", percent).
inline constexpr int64_t kMaxRtfBlankScale = 600;
// The bytes of one page built ahead on its layout thread and held until
// its turn; a larger page is built at its turn instead, straight into the
// body.
inline constexpr size_t kMaxRtfPageAheadBytes = size_t{16} << 20;
// The bytes all the pages of one output built ahead hold together; a page
// that finds no room is built at its turn.
inline constexpr size_t kMaxRtfAheadBytes = size_t{64} << 20;
