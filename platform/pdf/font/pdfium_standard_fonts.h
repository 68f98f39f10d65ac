#pragma once

// CPdfiumStandardFonts: the standard 14 fonts built into the library (the
// URW base-35 programs that stand in for them), by built-in font number:
// 0-3 Courier, Courier-Bold, Courier-BoldOblique, Courier-Oblique;
// 4-7 Helvetica, -Bold, -BoldOblique, -Oblique; 8-11 Times-Roman,
// Times-Bold, Times-BoldItalic, Times-Italic; 12 Symbol; 13 ZapfDingbats.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pdf/font/pdfium_font_encoding.h"

// A built-in font program; {nullptr, 0} for an unknown number.
struct PdfiumBuiltinFont {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

class CPdfiumStandardFonts {
 public:
  static constexpr int kCount = 14;

  // The Type 1 program of a built-in font; empty for numbers outside 0-13.
  static PdfiumBuiltinFont GetBuiltinFont(int number);
  // The PDF name of a built-in font ("Helvetica-Bold" ...); null outside
  // 0-13.
  static const char* GetName(int number);
  // The number of a standard font name, exactly as PDF spells it; -1 for
  // any other name.
  static int GetNumber(std::string_view name);
  // The font's built-in encoding: kSymbol, kZapfDingbats, or kStandard for
  // the Latin fonts.
  static PdfiumBaseEncoding GetBuiltinEncoding(int number);
  // The AFM advance width of a glyph, in 1/1000 em; -1 for an unknown
  // number or a glyph the font does not have.
  static int GetWidth(int number, std::string_view glyphName);
};
