#include "platform/pdf/font/pdfium_standard_fonts.h"

#include <algorithm>

#include "platform/pdf/font/std14_data.h"

static_assert(CPdfiumStandardFonts::kCount == kPdfiumStandardFontCount);

namespace {

constexpr int kSymbolNumber = 12;
constexpr int kZapfDingbatsNumber = 13;

bool IsValid(int number) { return number >= 0 && number < kPdfiumStandardFontCount; }

}  // namespace

PdfiumBuiltinFont CPdfiumStandardFonts::GetBuiltinFont(int number) {
  if (!IsValid(number)) return {};
  return {kPdfiumStandardFonts[number].data, kPdfiumStandardFonts[number].size};
}

const char* CPdfiumStandardFonts::GetName(int number) {
  return IsValid(number) ? kPdfiumStandardFonts[number].name : nullptr;
}

int CPdfiumStandardFonts::GetNumber(std::string_view name) {
  for (int number = 0; number < kPdfiumStandardFontCount; ++number) {
    if (name == kPdfiumStandardFonts[number].name) return number;
  }
  return -1;
}

PdfiumBaseEncoding CPdfiumStandardFonts::GetBuiltinEncoding(int number) {
  if (number == kSymbolNumber) return PdfiumBaseEncoding::kSymbol;
  if (number == kZapfDingbatsNumber) return PdfiumBaseEncoding::kZapfDingbats;
  return PdfiumBaseEncoding::kStandard;
}

int CPdfiumStandardFonts::GetWidth(int number, std::string_view glyphName) {
  if (!IsValid(number)) return -1;
  const char* const* begin = kPdfiumStandardGlyphNames;
  const char* const* end = kPdfiumStandardGlyphNames + kPdfiumStandardGlyphNameCount;
  auto it = std::lower_bound(begin, end, glyphName,
                             [](const char* entry, std::string_view name) { return std::string_view(entry) < name; });
  if (it == end || glyphName != *it) return -1;
  uint16_t width = kPdfiumStandardFontWidths[number][it - begin];
  return width == kPdfiumNoStandardWidth ? -1 : width;
}
