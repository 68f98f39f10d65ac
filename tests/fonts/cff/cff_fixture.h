#pragma once

// The CFF tables of installed fonts for the CFF tests, and a parse of CFF
// bytes into a font.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fonts/cff/cff_font.h"

namespace cfftest {

// A name-keyed OpenType CFF font (fonts-urw-base35) and a CID-keyed
// collection (fonts-noto-cjk).
inline constexpr const char* kNimbusPath = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
inline constexpr const char* kNotoPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// The whole file.
std::vector<uint8_t> FileBytes(const std::string& path);

// The "CFF " table of member `member` of the file (0 for a single font);
// empty when it has none.
std::vector<uint8_t> CffTableOf(const std::string& path, uint32_t member);

// The font the reader makes of the bytes; null when it answers -1.
std::unique_ptr<cff::CCffFont> ParseCff(const std::vector<uint8_t>& bytes);

}  // namespace cfftest
