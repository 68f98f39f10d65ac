/*
 * Hands out font and colour numbers and carries them through page text as fixed-size marks until
 * the final numbers are known. The lookups go through the tables' Add under the limits
 * kMaxRtfFonts and kMaxRtfColors. The append functions write a mark for a number, and
 * ResolveRtfTableNumbers later turns each mark into decimal digits, so writer and reader must
 * agree on the mark's layout.
 */
#include "writers/web/rtf/rtf_tables.h"

#include <cstring>

#include "platform/pdf/page/pdfium_color.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/rtf/limits.h"
#include "writers/web/rtf/rtf_escape.h"

namespace {

constexpr char kMark = '\xFF';
constexpr size_t kMarkSize = 6;

// The digits go highest first, so number 300 of kind 'f' becomes the byte 0xFF followed by
// "f012c".
void AppendMark(char kind, uint16_t number, std::string* out) {
  static const char kDigits[] = "0123456789abcdef";
  const char mark[kMarkSize] = {kMark, kind, kDigits[number >> 12], kDigits[(number >> 8) & 15],
                                kDigits[(number >> 4) & 15], kDigits[number & 15]};
  out->append(mark, kMarkSize);
}

// Takes lower-case letters alone, as kDigits holds no others; -1 tells the caller that the bytes
// are no mark.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

uint16_t RtfColorTableIndex(RtfColorTable* table, const RtfColor& color) { return table->Add(color, kMaxRtfColors); }

uint16_t RtfFontTableIndex(RtfFontTable* table, const std::wstring& name) {
  return RtfFontTableIndexUtf8(table, WideToXmlUtf8(name));
}

uint16_t RtfFontTableIndexUtf8(RtfFontTable* table, const std::string& name) { return table->Add(name, kMaxRtfFonts); }

RtfColor RtfColorOfValue(uint32_t bgr) {
  if (bgr == CPdfiumColor::kNoRGB) return {0, 0, 0};
  // Red sits in the low byte: 0x00FF8000 gives {0, 128, 255}.
  return {static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>((bgr >> 8) & 0xFF),
          static_cast<uint8_t>((bgr >> 16) & 0xFF)};
}

bool RtfColorOf(const CPdfiumColor& color, RtfColor* rgb) {
  if (!color.HasBuffer()) return false;
  uint32_t value = color.GetRGBValue();
  // On false *rgb keeps its old value, which lets FillRtfRunFormat preset black.
  if (value == CPdfiumColor::kNoRGB) return false;
  *rgb = RtfColorOfValue(value);
  return true;
}

void AppendRtfFontNumber(uint16_t number, std::string* out) { AppendMark('f', number, out); }

void AppendRtfColorNumber(uint16_t number, std::string* out) { AppendMark('c', number, out); }

void ResolveRtfTableNumbers(std::string_view text, const std::vector<uint16_t>* fonts,
                            const std::vector<uint16_t>* colors, std::string* out) {
  out->reserve(out->size() + text.size());
  for (;;) {
    const void* found = std::memchr(text.data(), kMark, text.size());
    if (!found) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - text.data());
    out->append(text.data(), at);
    text.remove_prefix(at);
    // Only marks this file writes are read; any other byte goes through.
    bool mark = text.size() >= kMarkSize && (text[1] == 'f' || text[1] == 'c');
    uint32_t number = 0;
    for (size_t i = 2; mark && i < kMarkSize; ++i) {
      const int digit = HexValue(text[i]);
      mark = digit >= 0;
      number = number << 4 | static_cast<uint32_t>(digit < 0 ? 0 : digit);
    }
    // One byte is passed on, not six, so a whole mark starting right behind a stray 0xFF is still
    // found.
    if (!mark) {
      out->push_back(text[0]);
      text.remove_prefix(1);
      continue;
    }
    const std::vector<uint16_t>* map = text[1] == 'f' ? fonts : colors;
    if (map) number = number < map->size() ? (*map)[number] : 0;
    AppendRtfInt(number, out);
    text.remove_prefix(kMarkSize);
  }
  out->append(text.data(), text.size());
}
