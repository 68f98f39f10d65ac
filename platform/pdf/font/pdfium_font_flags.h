#pragma once

// The font descriptor's Flags bits.

#include <cstdint>

namespace pdfium_font_flags {
inline constexpr uint32_t kFixedPitch = 0x1;
inline constexpr uint32_t kSerif = 0x2;
inline constexpr uint32_t kSymbolic = 0x4;
inline constexpr uint32_t kScript = 0x8;
inline constexpr uint32_t kNonSymbolic = 0x20;
inline constexpr uint32_t kItalic = 0x40;
inline constexpr uint32_t kAllCap = 0x10000;
inline constexpr uint32_t kSmallCap = 0x20000;
inline constexpr uint32_t kForceBold = 0x40000;
}  // namespace pdfium_font_flags
