#include "writers/office97/doc/file/cp1252.h"

namespace doc97 {

namespace {

// 0x80 to 0x9F; 0 where the code page defines no character (the byte then
// stands for the C1 control of the same value).
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t Cp1252ToUnicode(uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
  return byte;
}

int32_t UnicodeToCp1252(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<int32_t>(character);
  for (int k = 0; k < 32; ++k) {
    if (kHigh[k] == character) return 0x80 + k;
    if (kHigh[k] == 0 && character == static_cast<char32_t>(0x80 + k)) return 0x80 + k;
  }
  return -1;
}

}  // namespace doc97
