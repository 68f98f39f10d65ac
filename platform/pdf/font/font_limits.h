#pragma once

// Caps that CMap, ToUnicode and font loading apply to hostile input, on top
// of the platform-wide limits of platform/pdf/base/limits.h (which holds
// the usecmap chain, W array and Type 3 nesting limits).

#include <cstddef>
#include <cstdint>

namespace pdfium_font_limits {

// Codes one cidrange, notdefrange or bfrange may cover; a longer range is
// cut to its first codes.
inline constexpr uint32_t kMaxCMapRangeSpan = 0x10000;
// Mappings (ranges and single codes) one CMap or ToUnicode map keeps;
// further ones are ignored.
inline constexpr size_t kMaxCMapMappings = size_t{1} << 18;
// Codespace ranges one CMap keeps.
inline constexpr size_t kMaxCodespaceRanges = 256;
// Largest CID.
inline constexpr uint32_t kMaxCid = 0xFFFF;
// Bytes of one ToUnicode target string (UTF-16BE); longer ones are cut.
inline constexpr size_t kMaxToUnicodeTargetBytes = 512;

// Decoded size of an embedded font program; a larger one is not loaded and
// the font falls back to a substitute.
inline constexpr size_t kMaxFontProgramBytes = size_t{64} << 20;
// Decoded embedded font programs the copies of one file keep to share
// (CPdfiumSharedFontPrograms); further ones each copy decodes for itself.
inline constexpr size_t kMaxSharedFontProgramBytes = size_t{64} << 20;
// ToUnicode maps the copies of one file keep to share
// (CPdfiumSharedToUnicodeMaps); further ones each copy parses for itself.
inline constexpr size_t kMaxSharedToUnicodeMaps = 4096;
// Size of an installed font file read whole from a system-font source.
inline constexpr size_t kMaxSystemFontBytes = size_t{256} << 20;
// Decoded size of one Type 3 glyph procedure or CIDToGIDMap stream.
inline constexpr size_t kMaxGlyphStreamBytes = size_t{16} << 20;
// Outlines one font file keeps cached; beyond it the cache starts again.
inline constexpr size_t kMaxCachedOutlines = 65536;
// Glyph advances, and glyph boxes, one font file keeps cached; beyond it
// that cache starts again.
inline constexpr size_t kMaxCachedGlyphMetrics = 65536;
// Points of one glyph outline; a larger outline is treated as damaged.
inline constexpr size_t kMaxOutlinePoints = 1u << 20;

}  // namespace pdfium_font_limits
