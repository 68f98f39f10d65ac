#pragma once

// Limits of the CFF code against damaged and hostile font programs.

#include <cstddef>
#include <cstdint>

namespace cff_limits {

// Bytes of one DICT (Top DICT, font DICT, Private DICT) that are parsed.
inline constexpr size_t kMaxDictSize = 64 * 1024;

// Bytes of CFF data or of a whole font file the readers take in.
inline constexpr size_t kMaxFontDataSize = 256u * 1024 * 1024;

// Subroutine calls nested in one charstring (Type 2 charstrings allow ten).
inline constexpr int kMaxSubrNesting = 10;

// Bytes one flattened charstring may grow to.
inline constexpr size_t kMaxFlatCharstring = 1024 * 1024;

// Bytes all flattened charstrings of one subset may take together.
inline constexpr size_t kMaxFlatSubsetBytes = 256u * 1024 * 1024;

// Ranges of a format-1 or format-2 charset walked (one per glyph at most).
inline constexpr uint32_t kMaxCharsetRanges = 65536;

}  // namespace cff_limits
