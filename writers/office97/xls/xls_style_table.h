#pragma once

// CXlsStyleTable: the workbook's fonts, number formats, colour palette and
// cell formats, filled from the stored workbook and by the cells. Equal
// fonts and formats are shared. Font indexes skip 4 (position p gives p
// for p <= 3, p + 1 after); colour indexes are 0 to 7 for the eight fixed
// colours and 8 + k for the palette's k-th colour.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/xls/xls_xf_list.h"

namespace xls97 {

class CBiffFont;
class CBiffFormat;
class CBiffPalette;

class CXlsStyleTable {
 public:
  static constexpr size_t kMaxFonts = 510;
  static constexpr size_t kMaxPaletteColors = 56;

  CXlsStyleTable();

  uint16_t GetColorIndex(uint8_t red, uint8_t green, uint8_t blue);
  // 0xRRGGBB.
  uint16_t GetColorIndex(uint32_t rgb);
  uint16_t FindOrAddFont(const std::shared_ptr<CBiffFont>& font);
  // The font of cells that name none: SimSun 11 pt, as the xlsx writer's
  // default. The workbook's default font (font 0) stays the one column
  // widths are counted in.
  uint16_t CellFont();
  uint16_t FindOrAddFormat(const std::shared_ptr<CBiffFormat>& format);

  static uint16_t FontIndexOf(size_t position) {
    return static_cast<uint16_t>(position <= 3 ? position : position + 1);
  }

  std::vector<std::shared_ptr<CBiffFont>> fonts;
  std::vector<std::shared_ptr<CBiffFormat>> formats;
  std::shared_ptr<CXlsXfList> xfList;
  std::shared_ptr<CBiffPalette> palette;

 private:
  // CellFont's index once added.
  int32_t cellFont_ = -1;
};

}  // namespace xls97
