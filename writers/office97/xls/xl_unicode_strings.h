#pragma once

// The BIFF8 string structures the writer fills: ShortXLUnicodeString
// (8-bit count), XLUnicodeString (16-bit count) and the shared string
// XLUnicodeRichExtendedString with its formatting runs. The writer always
// stores 16-bit characters: UTF-16, so a character above U+FFFF becomes a
// surrogate pair and a lone surrogate becomes U+FFFD. Counts are in UTF-16
// units; a text longer than a structure takes is cut at a whole character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xls97 {

// Cell texts are cut to this many UTF-16 units (the most a cell shows).
inline constexpr size_t kMaxCellTextUnits = 32767;

struct ShortXLUnicodeString {
  uint8_t cch = 0;
  uint8_t fHighByte = 0;
  std::vector<uint8_t> characters;
};

struct XLUnicodeString {
  uint16_t cch = 0;
  uint8_t fHighByte = 0;
  std::vector<uint8_t> characters;
};

struct XLUnicodeRichExtendedString {
  uint16_t cch = 0;
  // Bit 0 fHighByte, bit 2 fExtSt, bit 3 fRichSt.
  uint8_t flags = 0;
  uint16_t cRun = 0;
  uint32_t cbExtRst = 0;
  std::vector<uint8_t> rgb;
  // 4 bytes a run: ich, ifnt.
  std::vector<uint8_t> rgRun;
  std::vector<uint8_t> extRst;
};

inline constexpr uint8_t kStringHighByte = 0x01;
inline constexpr uint8_t kStringExtSt = 0x04;
inline constexpr uint8_t kStringRichSt = 0x08;

// UTF-16 units of `text`, at most `limit`, never ending inside a pair.
std::vector<uint16_t> ToUtf16Units(const std::wstring& text, size_t limit);
// The number of UTF-16 units of text's first `characters` characters.
size_t Utf16Length(const std::wstring& text, size_t characters);

// Empty text: nothing changes. Else fHighByte, the characters (at most
// kMaxCellTextUnits units) and cch.
void SetText(XLUnicodeRichExtendedString& string, const std::wstring& text);
// At most 255 units.
void SetShortName(ShortXLUnicodeString& field, const std::wstring& text);
// Empty text: unchanged. At most 255 units (the longest number format).
void SetFormatString(XLUnicodeString& field, const std::wstring& text);

size_t SerializedSize(const XLUnicodeRichExtendedString& string);
size_t HeaderSize(const XLUnicodeRichExtendedString& string);
void SerializeString(const XLUnicodeRichExtendedString& string, std::vector<uint8_t>& out);

}  // namespace xls97
