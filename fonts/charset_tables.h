#pragma once

// Windows charsets as the font layer uses them: their names, the Unicode
// ranges that stand for them, and the charsets of Windows code pages. Pure
// functions of constant tables.

#include <cstdint>
#include <string>

// Charset numbers that recur across the font layer.
inline constexpr uint32_t kCharsetAnsi = 0;
inline constexpr uint32_t kCharsetDefault = 1;
inline constexpr uint32_t kCharsetSymbol = 2;
inline constexpr uint32_t kCharsetShiftJis = 128;
inline constexpr uint32_t kCharsetHangul = 129;
inline constexpr uint32_t kCharsetGb2312 = 134;
inline constexpr uint32_t kCharsetBig5 = 136;

// The charset's name ("ANSI", "Default", "GB2312", ...); the decimal
// digits of any other number ("7").
std::string CharsetName(uint32_t charset);

// The name of a font type code: "Type1", "MMTyp1", "TrueType", "Type3",
// "CIDType0", "CIDType2"; empty for 6 and any other code.
std::string FontTypeName(uint32_t fontType);

// The charset whose Unicode ranges hold the code point (compared as a
// signed number); 1 when none does. Latin-1 letters give 1, general
// punctuation and CJK symbols 134.
uint32_t GetCharsetForUnicode(int32_t codePoint);

// The charset of a Windows code page; 1 for code pages not in the table.
uint32_t CodePageToCharset(uint16_t codePage);

// The charset of the system's ANSI code page. The host has no ANSI code
// page (it reports 0), so the answer is 0.
uint32_t CharsetFromSystemCodePage();

// The charset of an ANSI code page by the system-code-page mapping: 932 ->
// 128, 1252 -> 0, ..., and 0 for code pages outside it.
uint32_t CharsetFromAnsiCodePage(uint32_t codePage);

// True for the four CJK charsets 128, 129, 134 and 136.
bool IsCjkCharset(uint32_t charset);
