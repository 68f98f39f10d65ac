#pragma once

// The CompObj stream: the 28-byte header (01 00 FE FF, version 03 0A 00 00,
// FF FF FF FF and the class id), the user type, clipboard format and
// program id as length-prefixed 8-bit strings with their terminators, the
// Unicode marker 0x71B239F4, and three empty Unicode strings.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace office97_tools {

std::vector<uint8_t> CompObjStream(const std::array<uint8_t, 16>& classId, const std::string& userType,
                                   const std::string& clipboardFormat, const std::string& programId);

}  // namespace office97_tools
