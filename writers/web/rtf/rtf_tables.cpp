#include "writers/web/rtf/rtf_tables.h"

#include "platform/pdf/page/pdfium_color.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/rtf/limits.h"

uint16_t RtfColorTableIndex(RtfColorTable* table, const RtfColor& color) { return table->Add(color, kMaxRtfColors); }

uint16_t RtfFontTableIndex(RtfFontTable* table, const std::wstring& name) {
  return table->Add(WideToXmlUtf8(name), kMaxRtfFonts);
}

RtfColor RtfColorOfValue(uint32_t bgr) {
  if (bgr == CPdfiumColor::kNoRGB) return {0, 0, 0};
  return {static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>((bgr >> 8) & 0xFF),
          static_cast<uint8_t>((bgr >> 16) & 0xFF)};
}

bool RtfColorOf(const CPdfiumColor& color, RtfColor* rgb) {
  if (!color.HasBuffer()) return false;
  uint32_t value = color.GetRGBValue();
  if (value == CPdfiumColor::kNoRGB) return false;
  *rgb = RtfColorOfValue(value);
  return true;
}
