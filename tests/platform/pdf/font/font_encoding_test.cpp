#include "platform/pdf/font/pdfium_font_encoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FontEncodingTest, BaseEncodingSpotChecks) {
  struct Case {
    PdfiumBaseEncoding encoding;
    uint8_t code;
    const char* name;  // null: no glyph
  };
  const Case cases[] = {
      {PdfiumBaseEncoding::kWinAnsi, 0x80, "Euro"},
      {PdfiumBaseEncoding::kWinAnsi, 0x27, "quotesingle"},
      {PdfiumBaseEncoding::kWinAnsi, 0x92, "quoteright"},
      {PdfiumBaseEncoding::kWinAnsi, 0xA0, "space"},
      {PdfiumBaseEncoding::kWinAnsi, 0xAD, "hyphen"},
      {PdfiumBaseEncoding::kWinAnsi, 0x81, "bullet"},   // unused codes show bullets
      {PdfiumBaseEncoding::kWinAnsi, 0xE9, "eacute"},
      {PdfiumBaseEncoding::kWinAnsi, 0x1F, nullptr},
      {PdfiumBaseEncoding::kMacRoman, 0xA5, "bullet"},
      {PdfiumBaseEncoding::kMacRoman, 0xDB, "currency"},
      {PdfiumBaseEncoding::kMacRoman, 0xCA, "space"},
      {PdfiumBaseEncoding::kMacRoman, 0xAD, nullptr},   // notequal is not in MacRomanEncoding
      {PdfiumBaseEncoding::kMacRoman, 0xF0, nullptr},
      {PdfiumBaseEncoding::kMacRoman, 0x60, "grave"},
      {PdfiumBaseEncoding::kStandard, 0x27, "quoteright"},
      {PdfiumBaseEncoding::kStandard, 0x60, "quoteleft"},
      {PdfiumBaseEncoding::kStandard, 0xA4, "fraction"},
      {PdfiumBaseEncoding::kStandard, 0xE8, "Lslash"},
      {PdfiumBaseEncoding::kStandard, 0x80, nullptr},
      {PdfiumBaseEncoding::kMacExpert, 0x56, "ff"},
      {PdfiumBaseEncoding::kMacExpert, 0x61, "Asmall"},
      {PdfiumBaseEncoding::kMacExpert, 0xBE, "AEsmall"},
      {PdfiumBaseEncoding::kSymbol, 0x61, "alpha"},
      {PdfiumBaseEncoding::kSymbol, 0x70, "pi"},
      {PdfiumBaseEncoding::kSymbol, 0xA0, "Euro"},
      {PdfiumBaseEncoding::kSymbol, 0xD2, "registerserif"},
      {PdfiumBaseEncoding::kZapfDingbats, 0x21, "a1"},
      {PdfiumBaseEncoding::kZapfDingbats, 0x80, "a89"},
      {PdfiumBaseEncoding::kZapfDingbats, 0xFE, "a191"},
      {PdfiumBaseEncoding::kBuiltin, 0x41, nullptr},
  };
  for (const Case& c : cases) {
    const char* name = PdfiumGlyphNameFromCode(c.encoding, c.code);
    if (c.name) {
      EXPECT_STREQ(name, c.name) << static_cast<int>(c.encoding) << " code " << int{c.code};
    } else {
      EXPECT_EQ(name, nullptr) << static_cast<int>(c.encoding) << " code " << int{c.code};
    }
  }
}

TEST(FontEncodingTest, EncodingSizes) {
  auto count = [](PdfiumBaseEncoding encoding) {
    int n = 0;
    for (int code = 0; code < 256; ++code) n += PdfiumGlyphNameFromCode(encoding, static_cast<uint8_t>(code)) != nullptr;
    return n;
  };
  EXPECT_EQ(count(PdfiumBaseEncoding::kStandard), 149);
  EXPECT_EQ(count(PdfiumBaseEncoding::kMacExpert), 165);
  EXPECT_EQ(count(PdfiumBaseEncoding::kSymbol), 190);
  EXPECT_EQ(count(PdfiumBaseEncoding::kZapfDingbats), 202);
  EXPECT_EQ(count(PdfiumBaseEncoding::kWinAnsi), 224);  // 0x20 to 0xFF
}

TEST(FontEncodingTest, NamesOfBaseEncodings) {
  EXPECT_EQ(PdfiumBaseEncodingFromName("WinAnsiEncoding"), PdfiumBaseEncoding::kWinAnsi);
  EXPECT_EQ(PdfiumBaseEncodingFromName("MacRomanEncoding"), PdfiumBaseEncoding::kMacRoman);
  EXPECT_EQ(PdfiumBaseEncodingFromName("MacExpertEncoding"), PdfiumBaseEncoding::kMacExpert);
  EXPECT_EQ(PdfiumBaseEncodingFromName("StandardEncoding"), PdfiumBaseEncoding::kStandard);
  EXPECT_EQ(PdfiumBaseEncodingFromName("PDFDocEncoding"), std::nullopt);
  EXPECT_EQ(PdfiumBaseEncodingFromName("winansiencoding"), std::nullopt);
}

TEST(FontEncodingTest, DifferencesOverTheBase) {
  CPdfiumFontEncoding encoding(PdfiumBaseEncoding::kWinAnsi);
  std::vector<PdfiumDifferencesItem> items = {
      {false, 0, "lost"},   // a name before any code has no position
      {true, 65, ""},      {false, 0, "Alpha"}, {false, 0, "uni0411"},
      {true, 254, ""},     {false, 0, "a254"},  {false, 0, "a255"}, {false, 0, "a256"},
      {true, -3, ""},      {false, 0, "negative"},
      {true, 32, ""},      {false, 0, "f_i"},
  };
  encoding.ApplyDifferences(items);
  EXPECT_EQ(encoding.GetGlyphName(65), "Alpha");
  EXPECT_EQ(encoding.GetGlyphName(66), "uni0411");
  EXPECT_EQ(encoding.GetGlyphName(67), "C");            // untouched
  EXPECT_EQ(encoding.GetGlyphName(254), "a254");
  EXPECT_EQ(encoding.GetGlyphName(255), "a255");        // a256 fell off the end
  EXPECT_EQ(encoding.GetGlyphName(0), "");
  EXPECT_EQ(encoding.UnicodeFromCode(65), U"\u0391");
  EXPECT_EQ(encoding.UnicodeFromCode(66), U"\u0411");
  EXPECT_EQ(encoding.UnicodeFromCode(32), U"fi");
  EXPECT_EQ(encoding.UnicodeFromCode(0x80), U"€");
  EXPECT_EQ(encoding.UnicodeFromCode(0x10), U"");
  EXPECT_EQ(encoding.CodeFromGlyphName("Euro"), 0x80);
  EXPECT_EQ(encoding.CodeFromGlyphName("bullet"), 0x7F);  // the lowest code
  EXPECT_EQ(encoding.CodeFromUnicode(U'\u0391'), 65);
  EXPECT_EQ(encoding.CodeFromUnicode(U'A'), std::nullopt);
  encoding.SetGlyphName(10, "A");
  EXPECT_EQ(encoding.CodeFromUnicode(U'A'), 10);
}

TEST(FontEncodingTest, DingbatsAndBuiltin) {
  CPdfiumFontEncoding dingbats(PdfiumBaseEncoding::kZapfDingbats);
  EXPECT_EQ(dingbats.UnicodeFromCode(0x21), U"\u2701");
  EXPECT_EQ(dingbats.CodeFromUnicode(U'\u2701'), 0x21);
  CPdfiumFontEncoding symbol(PdfiumBaseEncoding::kSymbol);
  EXPECT_EQ(symbol.UnicodeFromCode(0x61), U"\u03B1");
  CPdfiumFontEncoding builtin(PdfiumBaseEncoding::kBuiltin);
  EXPECT_EQ(builtin.GetGlyphName(0x41), "");
  EXPECT_EQ(builtin.GetBaseEncoding(), PdfiumBaseEncoding::kBuiltin);
}

}  // namespace
