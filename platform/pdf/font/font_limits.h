#pragma once

// Caps that CMap and ToUnicode parsing applies to hostile input, on top of
// the platform-wide limits of platform/pdf/base/limits.h (which holds the
// usecmap chain limit).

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

}  // namespace pdfium_font_limits
