#pragma once

// The limits of the spreadsheet writer against hostile input and the fixed
// sizes of its copies.

#include <cstddef>
#include <cstdint>

// Bytes of one block when a picture is copied into its media file.
inline constexpr int64_t kImageCopyBlock = 4096;

// Bytes of one block when a streamed sheet's rows are copied into the
// worksheet file; the rows are never held whole in memory.
inline constexpr size_t kStreamCopyBlock = 1048576;

// The number-format ids of custom formats: the first is 164, and no id
// goes past 392, so at most 229 custom formats exist; later codes get the
// general format (id 0).
inline constexpr uint64_t kFirstCustomNumberFormat = 164;
inline constexpr uint64_t kLastCustomNumberFormat = 392;

// The widest line of a freeform shape, in points.
inline constexpr float kMaxFreeformLineWidth = 2.4f;

// A "w" of a line is written only below this many EMU.
inline constexpr int64_t kLineWidthLimit = 20116801;

// Font sizes of number cells outside (0, 100] points count as 10.
inline constexpr float kMaxCellFontSize = 100.0f;
inline constexpr float kDefaultCellFontSize = 10.0f;
