#pragma once

// Character classes of PDF syntax.

#include <cstdint>

// White space: NUL, tab, line feed, form feed, carriage return, space.
constexpr bool PdfiumIsWhiteSpace(uint8_t c) {
  return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}
// The ten delimiters: ( ) < > [ ] { } / %.
constexpr bool PdfiumIsDelimiter(uint8_t c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
         c == '/' || c == '%';
}
// Anything else is a regular character.
constexpr bool PdfiumIsRegular(uint8_t c) { return !PdfiumIsWhiteSpace(c) && !PdfiumIsDelimiter(c); }
constexpr bool PdfiumIsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
// The value of a hexadecimal digit; -1 for other characters.
constexpr int PdfiumHexValue(uint8_t c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}
