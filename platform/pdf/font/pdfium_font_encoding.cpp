#include "platform/pdf/font/pdfium_font_encoding.h"

#include <iterator>

#include "platform/pdf/font/encoding_data.h"
#include "platform/pdf/font/pdfium_glyph_list.h"

std::optional<PdfiumBaseEncoding> PdfiumBaseEncodingFromName(std::string_view name) {
  if (name == "WinAnsiEncoding") return PdfiumBaseEncoding::kWinAnsi;
  if (name == "MacRomanEncoding") return PdfiumBaseEncoding::kMacRoman;
  if (name == "MacExpertEncoding") return PdfiumBaseEncoding::kMacExpert;
  if (name == "StandardEncoding") return PdfiumBaseEncoding::kStandard;
  return std::nullopt;
}

const char* PdfiumGlyphNameFromCode(PdfiumBaseEncoding encoding, uint8_t code) {
  if (encoding == PdfiumBaseEncoding::kBuiltin) return nullptr;
  int row = static_cast<int>(encoding) - static_cast<int>(PdfiumBaseEncoding::kStandard);
  if (row < 0 || row >= static_cast<int>(std::size(kPdfiumEncodingGlyphNames))) return nullptr;
  return kPdfiumEncodingGlyphNames[row][code];
}

CPdfiumFontEncoding::CPdfiumFontEncoding(PdfiumBaseEncoding base) : base_(base) {
  for (int code = 0; code < 256; ++code) {
    if (const char* name = PdfiumGlyphNameFromCode(base, static_cast<uint8_t>(code))) names_[code] = name;
  }
}

void CPdfiumFontEncoding::ApplyDifferences(std::span<const PdfiumDifferencesItem> items) {
  int64_t position = 0;
  bool positioned = false;
  for (const PdfiumDifferencesItem& item : items) {
    if (item.isCode) {
      position = item.code;
      positioned = true;
      continue;
    }
    // A name before any code has no position.
    if (positioned && position >= 0 && position <= 255) {
      names_[static_cast<size_t>(position)] = std::string(item.name);
    }
    if (positioned && position <= 255) ++position;
  }
}

void CPdfiumFontEncoding::SetGlyphName(uint8_t code, std::string_view name) { names_[code] = std::string(name); }

std::u32string CPdfiumFontEncoding::UnicodeFromCode(uint8_t code) const {
  if (names_[code].empty()) return {};
  return CPdfiumGlyphList::UnicodeFromName(names_[code], base_ == PdfiumBaseEncoding::kZapfDingbats);
}

std::optional<uint8_t> CPdfiumFontEncoding::CodeFromGlyphName(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  for (int code = 0; code < 256; ++code) {
    if (names_[code] == name) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}

std::optional<uint8_t> CPdfiumFontEncoding::CodeFromUnicode(char32_t unicode) const {
  for (int code = 0; code < 256; ++code) {
    std::u32string text = UnicodeFromCode(static_cast<uint8_t>(code));
    if (text.size() == 1 && text[0] == unicode) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}
