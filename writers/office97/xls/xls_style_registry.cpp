/*
 * Builds the XF record of a cell style and finds or adds it in the table's XF list. Building is
 * more than a lookup: it may already add colours, a number format and the default cell font to the
 * style table.
 */
#include "writers/office97/xls/xls_style_registry.h"

#include "writers/office97/xls/biff_bytes.h"
#include "writers/office97/xls/biff_format.h"
#include "writers/office97/xls/biff_xf.h"
#include "writers/office97/xls/xls_style_table.h"

namespace xls97 {

namespace {

uint32_t GetU32Of(const std::vector<uint8_t>& bytes, size_t at) { return GetU32(bytes, at); }

void SetU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  SetU16At(bytes, at, value & 0xFFFF);
  SetU16At(bytes, at + 2, value >> 16);
}

}  // namespace

std::shared_ptr<CBiffXf> CXlsStyleRegistry::BuildXf(const CellStyle& style) {
  auto xf = std::make_shared<CBiffXf>();
  std::vector<uint8_t>& b = xf->bytes;
  const uint32_t h = style.horizontalAlignment;
  const uint32_t alc = h == kCellAlignCentre ? 2 : h == kCellAlignRight ? 3 : 1;
  const uint32_t v = style.verticalAlignment;
  const uint32_t alcV = v == kCellAlignMiddle ? 1 : v == kCellAlignTop ? 0 : 2;
  // Centred, middle and wrapped gives 2 | 8 | 1 << 4 = 0x1A. Alignments not named above fall back
  // to left and bottom.
  b[6] = static_cast<uint8_t>(alc | (style.wrap ? 0x08 : 0) | alcV << 4);
  if (style.shrinkToFit) b[8] = 0x10;
  uint32_t lines = 0;
  for (uint32_t side = 0; side < 4; ++side) {
    // Four bits a side, in the order left, right, top, bottom: thick left and thin right give
    // 0x15.
    if (!(style.borderFlags & (1u << side))) continue;
    lines |= (style.borders[side].style == kCellBorderThick ? 5u : 1u) << (4 * side);
  }
  SetU16At(b, 10, lines);
  // Without a style table the XF carries only alignment and line styles, as the rest needs its
  // indexes.
  if (!styles_) return xf;
  if (!style.numberFormatCode.empty()) {
    auto format = std::make_shared<CBiffFormat>();
    SetFormatString(format->stFormat, style.numberFormatCode);
    SetU16At(b, 2, styles_->FindOrAddFormat(format));
  }
  uint32_t fill = GetU32Of(b, 14);
  if (style.fillColor != 0xFFFFFFFFu) {
    fill |= 1u << 26;
    b[18] = static_cast<uint8_t>(styles_->GetColorIndex(style.fillColor & 0xFFFFFF) & 0x7F);
  }
  // A font id of 0 means that the style names no font.
  SetU16At(b, 0, style.fontId != 0 ? static_cast<uint32_t>(style.fontId & 0xFFFF) : styles_->CellFont());
  const uint32_t left = styles_->GetColorIndex(style.borders[0].color & 0xFFFFFF) & 0x7F;
  const uint32_t right = styles_->GetColorIndex(style.borders[1].color & 0xFFFFFF) & 0x7F;
  const uint32_t top = styles_->GetColorIndex(style.borders[2].color & 0xFFFFFF) & 0x7F;
  const uint32_t bottom = styles_->GetColorIndex(style.borders[3].color & 0xFFFFFF) & 0x7F;
  SetU16At(b, 12, left | right << 7);
  // Only the low 14 bits are replaced, so the fill bit set above stays. Colour indexes end at 63
  // and fit their seven bits.
  fill = (fill & ~0x3FFFu) | top | bottom << 7;
  SetU32At(b, 14, fill);
  return xf;
}

int32_t CXlsStyleRegistry::RegisterStyle(const CellStyle& style) {
  if (!styles_ || !styles_->xfList) return 0;
  return styles_->xfList->FindOrAdd(BuildXf(style));
}

}  // namespace xls97
