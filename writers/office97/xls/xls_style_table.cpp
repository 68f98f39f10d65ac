/*
 * Hands out the indexes by which cells and text runs name their fonts, formats and colours. Each
 * lookup searches for an equal entry first and otherwise appends, so indexes already given hold as
 * long as nothing is removed or reordered. Added fonts and formats are kept by pointer, so callers
 * must not change them afterwards.
 */
#include "writers/office97/xls/xls_style_table.h"

#include <cstdlib>

#include "writers/office97/xls/biff_font.h"
#include "writers/office97/xls/biff_format.h"
#include "writers/office97/xls/biff_palette.h"
#include "writers/office97/xls/xl_unicode_strings.h"

namespace xls97 {

namespace {

constexpr uint16_t kFirstAddedFormat = 164;
constexpr uint16_t kLastAddedFormat = 392;

uint32_t Pack(uint8_t red, uint8_t green, uint8_t blue) {
  return uint32_t{red} | uint32_t{green} << 8 | uint32_t{blue} << 16;
}

bool SameFont(const CBiffFont& a, const CBiffFont& b) {
  // The font sought is b; without a name it matches nothing. Bits 0 and 2 of grbit are left out of
  // the comparison.
  return b.fontName.cch != 0 && a.fontName.cch == b.fontName.cch && a.fontName.fHighByte == b.fontName.fHighByte &&
         a.fontName.characters == b.fontName.characters && a.dyHeight == b.dyHeight && a.icv == b.icv &&
         a.bls == b.bls && a.sss == b.sss && a.uls == b.uls && a.bFamily == b.bFamily && a.bCharSet == b.bCharSet &&
         (a.grbit & 0xFA) == (b.grbit & 0xFA);
}

}  // namespace

CXlsStyleTable::CXlsStyleTable() : xfList(std::make_shared<CXlsXfList>()) {}

uint16_t CXlsStyleTable::GetColorIndex(uint8_t red, uint8_t green, uint8_t blue) {
  // Red is the low byte, as in Pack, so 0x0000FF is red.
  static constexpr uint32_t kFixed[8] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
  const uint32_t packed = Pack(red, green, blue);
  for (uint16_t i = 0; i < 8; ++i) {
    if (kFixed[i] == packed) return i;
  }
  if (!palette) palette = std::make_shared<CBiffPalette>();
  auto& colors = palette->colors;
  for (size_t i = 0; i < colors.size(); ++i) {
    if (colors[i] == packed) return static_cast<uint16_t>(8 + i);
  }
  // The first palette colour gets index 8 and the 56th gets 63.
  if (colors.size() < kMaxPaletteColors) {
    colors.push_back(packed);
    return static_cast<uint16_t>(8 + colors.size() - 1);
  }
  // With the palette full, its closest colour stands in, by the sum of the three channel
  // differences. The earlier one wins a tie.
  size_t best = 0;
  int bestDistance = -1;
  for (size_t i = 0; i < colors.size(); ++i) {
    const uint32_t c = colors[i];
    const int distance = std::abs(static_cast<int>(c & 0xFF) - red) + std::abs(static_cast<int>(c >> 8 & 0xFF) - green) +
                         std::abs(static_cast<int>(c >> 16 & 0xFF) - blue);
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<uint16_t>(8 + best);
}

uint16_t CXlsStyleTable::GetColorIndex(uint32_t rgb) {
  return GetColorIndex(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

uint16_t CXlsStyleTable::FindOrAddFont(const std::shared_ptr<CBiffFont>& font) {
  if (!font) return 0;
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i] && SameFont(*fonts[i], *font)) return FontIndexOf(i);
  }
  // Once 510 fonts are held nothing more is added, and the caller gets the index of a font already
  // there.
  if (fonts.size() >= kMaxFonts) return FontIndexOf(kMaxFonts - 2);
  fonts.push_back(font);
  return FontIndexOf(fonts.size() - 1);
}

uint16_t CXlsStyleTable::CellFont() {
  if (cellFont_ >= 0) return static_cast<uint16_t>(cellFont_);
  auto font = std::make_shared<CBiffFont>();
  font->dyHeight = 220;
  font->icv = 8;
  font->bls = 400;
  font->bFamily = 2;
  font->bCharSet = 134;
  SetShortName(font->fontName, L"\u5B8B\u4F53");
  // An equal font already in the table is reused. The index is kept, so later calls skip the
  // search.
  cellFont_ = FindOrAddFont(font);
  return static_cast<uint16_t>(cellFont_);
}

uint16_t CXlsStyleTable::FindOrAddFormat(const std::shared_ptr<CBiffFormat>& format) {
  if (!format) return 0;
  for (const auto& known : formats) {
    if (known && known->stFormat.fHighByte == format->stFormat.fHighByte &&
        known->stFormat.cch == format->stFormat.cch && known->stFormat.characters == format->stFormat.characters) {
      // The caller's record takes the shared number too.
      format->ifmt = known->ifmt;
      return known->ifmt;
    }
  }
  if (!formats.empty()) {
    const uint16_t last = formats.back() ? formats.back()->ifmt : 0;
    if (last >= kLastAddedFormat) return format->ifmt;
    // One past the last number, but at least 164: 49 gives 164, and 164 gives 165. The last entry
    // therefore has to hold the highest number.
    format->ifmt = last < kFirstAddedFormat ? kFirstAddedFormat : static_cast<uint16_t>(last + 1);
  }
  formats.push_back(format);
  return format->ifmt;
}

}  // namespace xls97
