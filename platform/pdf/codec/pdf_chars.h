#pragma once

#include <cstdint>

// True for the six white-space characters of PDF syntax (NUL, HT, LF, FF, CR, SP).
inline bool PdfiumIsWhiteSpace(uint8_t c) {
  return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

// The value of a hexadecimal digit (either case); -1 for any other character.
inline int PdfiumHexDigitValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
