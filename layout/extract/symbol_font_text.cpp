#include "layout/extract/symbol_font_text.h"

#include <algorithm>
#include <array>
#include <span>

#include "fonts/font_name_helpers.h"

namespace {

struct SymbolCode {
  uint8_t code;
  char32_t unicode;
};

// Sorted by code.
constexpr std::array kSymbolCodes = {
    SymbolCode{0x2A, U'\u2217'},  // asterisk operator
    SymbolCode{0x2D, U'\u2212'},  // minus sign
    SymbolCode{0x95, U'\u2022'},  // bullet at its Windows code page place (LibreOffice's slide bullets)
    SymbolCode{0xA7, U'\u2663'},  // club
    SymbolCode{0xA8, U'\u2666'},  // diamond
    SymbolCode{0xA9, U'\u2665'},  // heart
    SymbolCode{0xAA, U'\u2660'},  // spade
    SymbolCode{0xAE, U'\u2192'},  // right arrow
    SymbolCode{0xB0, U'\u00B0'},  // degree
    SymbolCode{0xB7, U'\u2022'},  // bullet
    SymbolCode{0xD7, U'\u22C5'},  // dot operator
    SymbolCode{0xDE, U'\u21D2'},  // double right arrow
    SymbolCode{0xE0, U'\u25CA'},  // lozenge
};

constexpr std::array kWingdingsCodes = {
    SymbolCode{0x6C, U'\u25CF'},  // black circle
    SymbolCode{0x6E, U'\u25A0'},  // black square
    SymbolCode{0x6F, U'\u25A1'},  // white square
    SymbolCode{0x71, U'\u2751'},  // shadowed white square
    SymbolCode{0x75, U'\u25C6'},  // black diamond
    SymbolCode{0x76, U'\u2756'},  // black diamond minus white X
    SymbolCode{0x9F, U'\u2022'},  // bullet
    SymbolCode{0xA1, U'\u25CB'},  // white circle
    SymbolCode{0xA7, U'\u25AA'},  // black small square
    SymbolCode{0xA8, U'\u25FB'},  // white medium square
    SymbolCode{0xD8, U'\u27A2'},  // arrowhead
    SymbolCode{0xE8, U'\u2794'},  // heavy right arrow
    SymbolCode{0xFC, U'\u2714'},  // check mark
};

std::span<const SymbolCode> CodesOf(SymbolFontKind kind) {
  switch (kind) {
    case SymbolFontKind::kSymbol: return kSymbolCodes;
    case SymbolFontKind::kWingdings: return kWingdingsCodes;
    case SymbolFontKind::kNone: break;
  }
  return {};
}

}  // namespace

SymbolFontKind SymbolFontKindOfName(std::wstring_view name) {
  std::wstring lower(name);
  StripSubsetTag(&lower, L"+");
  for (wchar_t& c : lower) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  if (lower.find(L"wingdings") != std::wstring::npos) return SymbolFontKind::kWingdings;
  if (lower.find(L"symbol") != std::wstring::npos) return SymbolFontKind::kSymbol;
  return SymbolFontKind::kNone;
}

bool MapSymbolFontText(SymbolFontKind kind, std::wstring* text) {
  const std::span<const SymbolCode> codes = CodesOf(kind);
  if (codes.empty() || !text) return false;
  bool mapped = false;
  for (wchar_t& c : *text) {
    const uint32_t value = static_cast<uint32_t>(c);
    if (value < 0xF000 || value > 0xF0FF) continue;
    const uint8_t code = static_cast<uint8_t>(value & 0xFF);
    auto found = std::lower_bound(codes.begin(), codes.end(), code,
                                  [](const SymbolCode& entry, uint8_t wanted) { return entry.code < wanted; });
    if (found == codes.end() || found->code != code) continue;
    c = static_cast<wchar_t>(found->unicode);
    mapped = true;
  }
  return mapped;
}
