#pragma once

// Conversion between Windows/DOS code pages and UTF-32, through ICU's
// converters with substitution off: a byte or character the code page
// cannot map fails the whole text.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sysbase {

// True for the code pages these functions know: 874, 932, 936, 949, 950 and
// 1250 to 1258.
bool IsSupportedCodePage(uint32_t codePage);

// Decodes `length` bytes in `codePage`. False, with *out cleared, for an
// unknown code page or bytes the code page does not map.
bool CodePageToUtf32(uint32_t codePage, const char* bytes, size_t length, std::wstring* out);

// Encodes `length` wide units in `codePage`. False, with *out cleared, for
// an unknown code page, invalid units or a character the code page lacks.
bool Utf32ToCodePage(uint32_t codePage, const wchar_t* text, size_t length, std::string* out);

// The characters before the first one outside ASCII, as bytes (the whole
// text when it is all ASCII).
std::string AsciiPrefix(const wchar_t* text, size_t length);

}  // namespace sysbase
