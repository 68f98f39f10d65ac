#pragma once

// Character classes of PDF syntax.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pdfium_syntax_chars {

// The class of every byte, read by the tests below: the lexers test each
// byte they read, and one load beats a chain of comparisons.
enum : uint8_t { kRegular = 0, kWhiteSpace = 1, kDelimiter = 2 };
inline constexpr std::array<uint8_t, 256> kClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (uint8_t c : {0, 9, 10, 12, 13, 32}) classes[c] = kWhiteSpace;
  for (uint8_t c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'}) classes[c] = kDelimiter;
  return classes;
}();

}  // namespace pdfium_syntax_chars

// White space: NUL, tab, line feed, form feed, carriage return, space.
constexpr bool PdfiumIsWhiteSpace(uint8_t c) {
  return pdfium_syntax_chars::kClasses[c] == pdfium_syntax_chars::kWhiteSpace;
}
// The ten delimiters: ( ) < > [ ] { } / %.
constexpr bool PdfiumIsDelimiter(uint8_t c) {
  return pdfium_syntax_chars::kClasses[c] == pdfium_syntax_chars::kDelimiter;
}
// Anything else is a regular character.
constexpr bool PdfiumIsRegular(uint8_t c) { return pdfium_syntax_chars::kClasses[c] == pdfium_syntax_chars::kRegular; }
constexpr bool PdfiumIsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
// The value of a hexadecimal digit; -1 for other characters.
constexpr int PdfiumHexValue(uint8_t c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}
// The position of the first byte at or after `pos` in `data` that is
// neither white space nor inside a comment (which runs to the end of its
// line); data.size() when none is left.
constexpr size_t PdfiumSkipWhiteSpaceAndComments(std::span<const uint8_t> data, size_t pos) {
  while (pos < data.size()) {
    const uint8_t c = data[pos];
    if (PdfiumIsWhiteSpace(c)) {
      ++pos;
    } else if (c == '%') {
      while (pos < data.size() && data[pos] != '\r' && data[pos] != '\n') ++pos;
    } else {
      return pos;
    }
  }
  return pos;
}
