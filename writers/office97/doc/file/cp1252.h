#pragma once

// Windows code page 1252, the code page of 8-bit text pieces.

#include <cstdint>

namespace doc97 {

char32_t Cp1252ToUnicode(uint8_t byte);
// The byte for a character, or -1 when the code page has none.
int32_t UnicodeToCp1252(char32_t character);

}  // namespace doc97
