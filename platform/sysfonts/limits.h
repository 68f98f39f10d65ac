#pragma once

// Limits of the installed-fonts layer against damaged or hostile font files
// and arguments.

#include <cstddef>
#include <cstdint>

namespace sysfonts {

// Largest font file read whole into memory (the biggest CJK collections are
// well below this).
inline constexpr uint64_t kMaxFontFileBytes = 256ull << 20;

// Longest font name looked up; longer names answer no font.
inline constexpr size_t kMaxFontNameBytes = 4096;

}  // namespace sysfonts
