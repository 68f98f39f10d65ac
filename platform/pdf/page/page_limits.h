#pragma once

// Caps that page content parsing applies to hostile input, on top of the
// platform-wide limits of platform/pdf/base/limits.h (which holds the form
// nesting, q stack, function depth and PostScript calculator limits).

#include <cstddef>
#include <cstdint>

namespace pdfium_page_limits {

// Operands kept before one operator; older ones are dropped.
inline constexpr size_t kMaxOperands = 512;
// Elements of one array or dictionary written in content, and how deep
// they may nest.
inline constexpr size_t kMaxContentContainerEntries = size_t{1} << 20;
inline constexpr int kMaxContentNesting = 64;
// Points of one path under construction; further segments are dropped.
inline constexpr size_t kMaxPathPoints = size_t{1} << 22;
// Page objects one page (its own content and every form it draws)
// creates; parsing stops there and keeps what it made.
inline constexpr size_t kMaxPageObjects = size_t{1} << 21;
// Operators one page (forms included) executes before parsing stops.
inline constexpr uint64_t kMaxPageOperators = uint64_t{1} << 24;
// Form XObject drawings one page's parse enters, all depths together:
// forms that draw each other many times over (a fan-out doubling at
// every level) stop the parse there, which keeps what it made.
inline constexpr size_t kMaxPageFormDraws = size_t{1} << 16;
// Paths and text objects one clip keeps; further ones are not added (two
// axis-aligned rectangles are merged into their intersection first).
inline constexpr size_t kMaxClipPaths = 128;
inline constexpr size_t kMaxClipTexts = 256;
// Entries of one dash array.
inline constexpr size_t kMaxDashEntries = 1024;
// Marked-content sequences open at once; deeper BMC/BDC are ignored.
inline constexpr size_t kMaxMarkDepth = 1024;
// Contents array entries joined into one page content.
inline constexpr size_t kMaxContentStreams = 65536;
// Operators parsed between two pause checks in progressive parsing.
inline constexpr int kOperatorsPerStep = 1000;

// Colour spaces nested inside one another (Indexed base, Separation
// alternate, ICC alternate, pattern base).
inline constexpr int kMaxColorSpaceDepth = 16;
// Indexed colour spaces: the largest hival.
inline constexpr int kMaxIndexedHival = 255;

// Functions loaded for one top-level function (stitching functions count
// every sub-function they hold).
inline constexpr int kMaxFunctionNodes = 4096;
// Inputs and outputs of one function.
inline constexpr int kMaxFunctionInputs = 32;
inline constexpr int kMaxFunctionOutputs = 32;
// Sampled functions: the inputs interpolated together and the bytes of
// the sample table.
inline constexpr int kMaxSampledInputs = 8;
inline constexpr size_t kMaxSampleTableBytes = size_t{64} << 20;
// Instructions of one compiled PostScript calculator program.
inline constexpr size_t kMaxPostScriptProgram = 100000;

// Size of an ICC profile stream read for colour conversion.
inline constexpr size_t kMaxIccProfileBytes = size_t{16} << 20;

}  // namespace pdfium_page_limits
