#pragma once

// Page text as RTF: plain ASCII, with "\", "{" and "}" escaped and every
// other character as a Unicode escape "\u" N "?" (N the UTF-16 unit as a
// signed 16-bit number, a surrogate pair for a character beyond U+FFFF),
// and the integer texts the RTF writer writes its numbers with.

#include <cstdint>
#include <string>
#include <string_view>

// Replaces *out with the RTF text of `text`: "\" -> "\\", "{" -> "\{",
// "}" -> "\}"; other characters below U+0080 unchanged; U+00A0 -> " ";
// U+FF08 and U+FF09 with their own "\uc1" in front; every other character
// (a bullet U+2022 too, which stays a bullet in every font) as its UTF-16
// units "\u" N "?". A high surrogate
// followed by a low one is one character; other surrogates are left out,
// values beyond U+10FFFF become U+FFFD.
void EscapeRtfText(const std::wstring& text, std::string* out);
// The same RTF text appended to *out.
void AppendRtfText(std::wstring_view text, std::string* out);

// A link target as the quoted argument of a HYPERLINK field instruction:
// the argument's own escapes ("\" as "\\", the quote as "\"") written as
// RTF text, so "\" -> "\\\\", the quote -> "\\"" and the braces and the
// other characters as EscapeRtfText does. The target can neither leave its
// quotes nor its group.
std::string EscapeRtfFieldArgument(const std::wstring& target);

// The digits of `value` in `radix` (2 to 36; 0 to 9, then a to z) into
// `buffer`, NUL-terminated, and returns `buffer`. In radix 10 a negative
// value is written as "-" and its magnitude; in any other radix its bits
// are read as an unsigned number of its own width (-1 in radix 16 gives
// ffffffff from the 32-bit forms). The buffer holds 65 characters for the
// 64-bit forms, 33 for the 32-bit ones.
char* IntToText(int32_t value, char* buffer, int radix);
char* IntToText(int64_t value, char* buffer, int radix);
wchar_t* IntToText(int32_t value, wchar_t* buffer, int radix);
wchar_t* IntToText(int64_t value, wchar_t* buffer, int radix);

// IntToText of a 64-bit value as a string.
std::string RtfIntToString(int64_t value, int radix = 10);
// The decimal digits of `value` appended to *out.
void AppendRtfInt(int64_t value, std::string* out);
// Picture data: two lower-case hexadecimal digits a byte appended to *out.
void AppendRtfHexBytes(const unsigned char* bytes, size_t size, std::string* out);
