/*
 * Converts wide text to counted UTF-16 byte strings and writes the shared string structure out as
 * bytes. The three setters pass through ToUtf16Units, which cuts the text, and UnitBytes, which
 * lays the units out as bytes, so a count is taken from the units really stored. HeaderSize,
 * SerializedSize and SerializeString read the same two flag bits and must change together.
 */
#include "writers/office97/xls/xl_unicode_strings.h"

#include <algorithm>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

namespace {

constexpr size_t kMaxShortUnits = 255;

void AppendUnits(char32_t c, std::vector<uint16_t>& out) {
  if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
  if (c > 0x10FFFF) c = 0xFFFD;
  if (c >= 0x10000) {
    // U+1F600 becomes 0xF600 here; its upper bits give 0xD83D and its low ten bits 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<uint16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<uint16_t>(c));
  }
}

std::vector<uint8_t> UnitBytes(const std::vector<uint16_t>& units) {
  std::vector<uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (uint16_t unit : units) PutU16(bytes, unit);
  return bytes;
}

}  // namespace

std::vector<uint16_t> ToUtf16Units(const std::wstring& text, size_t limit) {
  std::vector<uint16_t> units;
  units.reserve(std::min(text.size(), limit));
  for (wchar_t c : text) {
    const char32_t code = static_cast<char32_t>(c);
    // Must agree with what AppendUnits adds, or the limit could be passed: a value above U+10FFFF
    // is replaced by U+FFFD and so needs one unit. Testing the need first keeps a pair from being
    // split.
    const size_t need = code >= 0x10000 && code <= 0x10FFFF ? 2 : 1;
    if (units.size() + need > limit) break;
    AppendUnits(code, units);
  }
  return units;
}

size_t Utf16Length(const std::wstring& text, size_t characters) {
  size_t units = 0;
  for (size_t i = 0; i < characters && i < text.size(); ++i) {
    const char32_t code = static_cast<char32_t>(text[i]);
    units += code >= 0x10000 && code <= 0x10FFFF ? 2 : 1;
  }
  return units;
}

void SetText(XLUnicodeRichExtendedString& string, const std::wstring& text) {
  if (text.empty()) return;
  const std::vector<uint16_t> units = ToUtf16Units(text, kMaxCellTextUnits);
  string.flags |= kStringHighByte;
  string.rgb = UnitBytes(units);
  string.cch = static_cast<uint16_t>(units.size());
}

// Unlike the other two setters this one also stores an empty text, so an earlier name is cleared.
// The limit of 255 lets the count fit its 8 bits.
void SetShortName(ShortXLUnicodeString& field, const std::wstring& text) {
  const std::vector<uint16_t> units = ToUtf16Units(text, kMaxShortUnits);
  field.fHighByte = 1;
  field.characters = UnitBytes(units);
  field.cch = static_cast<uint8_t>(units.size());
}

void SetFormatString(XLUnicodeString& field, const std::wstring& text) {
  if (text.empty()) return;
  const std::vector<uint16_t> units = ToUtf16Units(text, kMaxShortUnits);
  field.fHighByte = 1;
  field.characters = UnitBytes(units);
  field.cch = static_cast<uint16_t>(units.size());
}

size_t HeaderSize(const XLUnicodeRichExtendedString& string) {
  // Two bytes of count and one of flags, then the run count and the extension size where flagged:
  // a string with runs only has 5.
  return 3 + (string.flags & kStringRichSt ? 2 : 0) + (string.flags & kStringExtSt ? 4 : 0);
}

size_t SerializedSize(const XLUnicodeRichExtendedString& string) {
  size_t size = 3 + string.rgb.size();
  if (string.flags & kStringRichSt) size += 2 + 4 * size_t{string.cRun};
  if (string.flags & kStringExtSt) size += 4 + string.extRst.size();
  return size;
}

void SerializeString(const XLUnicodeRichExtendedString& string, std::vector<uint8_t>& out) {
  PutU16(out, string.cch);
  PutU8(out, string.flags);
  if (string.flags & kStringRichSt) PutU16(out, string.cRun);
  if (string.flags & kStringExtSt) PutU32(out, string.cbExtRst);
  PutBytes(out, string.rgb);
  if (string.flags & kStringRichSt) {
    std::vector<uint8_t> runs = string.rgRun;
    // Padding or cutting the runs to cRun entries keeps the bytes written equal to what
    // SerializedSize counts.
    runs.resize(4 * size_t{string.cRun}, 0);
    PutBytes(out, runs);
  }
  if (string.flags & kStringExtSt) PutBytes(out, string.extRst);
}

}  // namespace xls97
