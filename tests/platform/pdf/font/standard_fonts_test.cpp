#include "platform/pdf/font/pdfium_standard_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr const char* kUrwFolder = "/usr/share/fonts/type1/urw-base35/";

// The program each built-in font stands in with, by number.
constexpr const char* kPrograms[] = {
    "NimbusMonoPS-Regular", "NimbusMonoPS-Bold", "NimbusMonoPS-BoldItalic", "NimbusMonoPS-Italic",
    "NimbusSans-Regular",   "NimbusSans-Bold",   "NimbusSans-BoldItalic",   "NimbusSans-Italic",
    "NimbusRoman-Regular",  "NimbusRoman-Bold",  "NimbusRoman-BoldItalic",  "NimbusRoman-Italic",
    "StandardSymbolsPS",    "D050000L"};

// Glyph name -> width, read from an AFM file here, independently of the
// generator.
std::map<std::string, int> ReadAfmWidths(const std::string& path) {
  std::map<std::string, int> widths;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("C ", 0) != 0) continue;
    std::istringstream fields(line);
    std::string word;
    std::string name;
    int width = -1;
    while (fields >> word) {
      if (word == "WX") fields >> width;
      if (word == "N") fields >> name;
    }
    if (!name.empty() && width >= 0) widths[name] = width;
  }
  return widths;
}

TEST(StandardFontsTest, NamesAndNumbers) {
  const char* names[] = {"Courier",     "Courier-Bold",  "Courier-BoldOblique", "Courier-Oblique",
                         "Helvetica",   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique",
                         "Times-Roman", "Times-Bold",    "Times-BoldItalic",    "Times-Italic",
                         "Symbol",      "ZapfDingbats"};
  for (int number = 0; number < CPdfiumStandardFonts::kCount; ++number) {
    EXPECT_STREQ(CPdfiumStandardFonts::GetName(number), names[number]);
    EXPECT_EQ(CPdfiumStandardFonts::GetNumber(names[number]), number);
  }
  EXPECT_EQ(CPdfiumStandardFonts::GetName(14), nullptr);
  EXPECT_EQ(CPdfiumStandardFonts::GetName(-1), nullptr);
  EXPECT_EQ(CPdfiumStandardFonts::GetNumber("Arial"), -1);
  EXPECT_EQ(CPdfiumStandardFonts::GetBuiltinEncoding(12), PdfiumBaseEncoding::kSymbol);
  EXPECT_EQ(CPdfiumStandardFonts::GetBuiltinEncoding(13), PdfiumBaseEncoding::kZapfDingbats);
  EXPECT_EQ(CPdfiumStandardFonts::GetBuiltinEncoding(4), PdfiumBaseEncoding::kStandard);
}

TEST(StandardFontsTest, WidthsEqualTheAfmFiles) {
  EXPECT_EQ(CPdfiumStandardFonts::GetWidth(4, "A"), 667);     // Helvetica
  EXPECT_EQ(CPdfiumStandardFonts::GetWidth(0, "a"), 600);     // Courier
  EXPECT_EQ(CPdfiumStandardFonts::GetWidth(8, "space"), 250); // Times-Roman
  EXPECT_EQ(CPdfiumStandardFonts::GetWidth(4, "nosuchglyph"), -1);
  EXPECT_EQ(CPdfiumStandardFonts::GetWidth(14, "A"), -1);
  for (int number = 0; number < CPdfiumStandardFonts::kCount; ++number) {
    SCOPED_TRACE(kPrograms[number]);
    std::map<std::string, int> widths = ReadAfmWidths(std::string(kUrwFolder) + kPrograms[number] + ".afm");
    ASSERT_GT(widths.size(), 150u);
    for (const auto& [name, width] : widths) {
      ASSERT_EQ(CPdfiumStandardFonts::GetWidth(number, name), width) << name;
    }
  }
}

TEST(StandardFontsTest, BuiltinProgramsAreTheType1Files) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (int number = 0; number < CPdfiumStandardFonts::kCount; ++number) {
    SCOPED_TRACE(kPrograms[number]);
    PdfiumBuiltinFont font = CPdfiumStandardFonts::GetBuiltinFont(number);
    ASSERT_NE(font.data, nullptr);
    ASSERT_GT(font.size, 10000u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(font.data), 14), "%!PS-AdobeFont");
    std::ifstream file(std::string(kUrwFolder) + kPrograms[number] + ".t1", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), font.size);
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(font.data), font.size));

    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, font.data, static_cast<FT_Long>(font.size), 0, &face), 0);
    EXPECT_STREQ(FT_Get_Postscript_Name(face), kPrograms[number]);
    EXPECT_GT(face->num_glyphs, 150);
    FT_Done_Face(face);
  }
  EXPECT_EQ(CPdfiumStandardFonts::GetBuiltinFont(14).data, nullptr);
  EXPECT_EQ(CPdfiumStandardFonts::GetBuiltinFont(-1).size, 0u);
  FT_Done_FreeType(library);
}

}  // namespace
