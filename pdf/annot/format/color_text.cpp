#include "pdf/annot/format/color_text.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "pdf/annot/format/hex_text.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_space.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

uint32_t HexPair(std::string_view text, size_t at) {
  return static_cast<uint32_t>(HexDecodeBytes(CPdfiumByteString(std::string(text.substr(at, 2)))).raw()[0]);
}

// The decimal number at the start of `text` the way atoi reads it (leading
// blanks, a sign), clamped to a colour channel.
uint32_t Channel(std::string_view text) {
  std::string copy(text);
  long value = std::strtol(copy.c_str(), nullptr, 10);
  return static_cast<uint32_t>(std::clamp(value, 0L, 255L));
}

}  // namespace

std::string FormatColorHex(uint32_t packed) {
  return "#" + FormatHexByte(static_cast<uint8_t>(packed >> 16)) + FormatHexByte(static_cast<uint8_t>(packed >> 8)) +
         FormatHexByte(static_cast<uint8_t>(packed));
}

std::string FormatColorHex(const CPdfiumValueArray<float>& components) {
  PdfiumColorSpaceFamily family;
  switch (components.GetSize()) {
    case 1: family = PdfiumColorSpaceFamily::kDeviceGray; break;
    case 3: family = PdfiumColorSpaceFamily::kDeviceRGB; break;
    case 4: family = PdfiumColorSpaceFamily::kDeviceCMYK; break;
    default: return {};
  }
  CPdfiumColor color(CPdfiumColorSpace::GetStockCS(family));
  color.SetValue(std::span<const float>(components.GetData(), components.GetSize()));
  float r = 0, g = 0, b = 0;
  if (!color.GetRGB(&r, &g, &b)) return {};
  auto channel = [](float v) {
    return static_cast<uint32_t>(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
  };
  return FormatColorHex(kOpaqueBlack | channel(r) << 16 | channel(g) << 8 | channel(b));
}

uint32_t ParseCssColor(std::string_view text) {
  if (text.empty()) return kOpaqueBlack;
  size_t hash = text.find('#');
  if (hash != std::string_view::npos) {
    std::string_view digits = text.substr(hash + 1);
    if (digits.size() < 6) return kOpaqueBlack;
    return kOpaqueBlack | HexPair(digits, 0) << 16 | HexPair(digits, 2) << 8 | HexPair(digits, 4);
  }
  size_t rgb = text.find("rgb(");
  if (rgb == std::string_view::npos) return kOpaqueBlack;
  std::string_view rest = text.substr(rgb + 4);
  uint32_t red = 0, green = 0, blue = 0;
  size_t comma = rest.find(',');
  red = Channel(rest.substr(0, comma));
  if (comma != std::string_view::npos) {
    rest = rest.substr(comma + 1);
    comma = rest.find(',');
    green = Channel(rest.substr(0, comma));
    if (comma != std::string_view::npos) {
      rest = rest.substr(comma + 1);
      blue = Channel(rest.substr(0, rest.find(')')));
    }
  }
  return kOpaqueBlack | red << 16 | green << 8 | blue;
}
