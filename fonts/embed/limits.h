#pragma once

// Limits of the font embedders and subsetters against damaged fonts.

#include <cstddef>
#include <cstdint>

namespace fonts_embed_limits {

// Bytes of a font file read whole (the CFF embedder's source).
inline constexpr size_t kMaxFontFileSize = 256u * 1024 * 1024;

// Tables of a TrueType table directory.
inline constexpr uint32_t kMaxTables = 1024;

// Character codes walked in a face's character map to find the codes of
// glyphs that no character asked for.
inline constexpr uint32_t kMaxCharMapCodes = 0x110000;

// Decoded bytes of an embedded program that the re-subsetter loads.
inline constexpr size_t kMaxResubsetProgram = 64u * 1024 * 1024;

// Characters of a text added to an embedder at once.
inline constexpr size_t kMaxCharactersPerCall = 1u << 20;

}  // namespace fonts_embed_limits
