// Type 3 fonts: glyph records with width and box from Widths, d0 and d1
// through the font matrix, the form loader hook, the nesting limit and
// glyphs that show themselves.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "tests/platform/pdf/font/font_fixture.h"

namespace {

using fonttest::Bytes;

class Type3FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    objects_.AddStream(10, "<< >>", Bytes("500 0 -10 -20 400 600 d1 0 0 m 400 600 l f"));
    objects_.AddStream(11, "<< >>", Bytes("750 0 d0 1 0 0 rg 0 0 100 100 re f"));
    objects_.AddStream(12, "<< >>", Bytes("0 0 m 1 1 l S"));  // no d0 or d1
    objects_.AddDict(20, "<< /Font << >> >>");
    objects_.AddDict(21, "<< /a 10 0 R /b 11 0 R /c 12 0 R >>");
  }

  CPdfiumType3Font* Load(std::string_view text) {
    CPdfiumDictionary* dict = objects_.AddDict(next_++, text);
    fonts_.push_back(CPdfiumFont::Create(objects_.list(), dict));
    return fonts_.back() ? fonts_.back()->AsType3Font() : nullptr;
  }

  // The text of `code` in a font over the glyphs of object 21 with
  // `encoding` and the `extra` entries; "?" when the font does not load.
  std::u32string TextOf(std::string_view extra, std::string_view encoding, uint32_t code) {
    const std::string dict = "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
                             "/CharProcs 21 0 R /Resources 20 0 R " + std::string(extra) + " /Encoding " +
                             std::string(encoding) + " >>";
    CPdfiumType3Font* font = Load(dict);
    if (!font) return U"?";
    std::u32string text;
    const CPdfiumWideString unicode = font->UnicodeFromCharCode(code);
    for (size_t i = 0; i < unicode.GetLength(); ++i) text.push_back(static_cast<char32_t>(unicode[i]));
    return text;
  }

  fonttest::PlatformScope platform_;
  fonttest::ObjectFixture objects_;
  std::vector<std::unique_ptr<CPdfiumFont>> fonts_;
  uint32_t next_ = 100;
};

constexpr std::string_view kFont =
    "<< /Type /Font /Subtype /Type3 /FontBBox [0 -200 800 700] /FontMatrix [0.001 0 0 0.001 0 0] "
    "/CharProcs 21 0 R /Resources 20 0 R /FirstChar 97 /Widths [600] "
    "/Encoding << /Differences [97 /a /b /c /d] >> >>";

TEST_F(Type3FontTest, GlyphRecordsCarryWidthBoxAndProcedure) {
  CPdfiumType3Font* font = Load(kFont);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->IsType3Font());
  EXPECT_TRUE(font->IsEmbedded());
  EXPECT_EQ(font->GetFontFile(), nullptr);
  EXPECT_EQ(font->GetFontBBox(), (CPdfiumIntRect{0, 800, -200, 700}));
  EXPECT_EQ(font->GetResources(), objects_.list()->GetIndirectObject(20));

  CPdfiumType3Char* a = font->LoadChar('a');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetCharProc(), objects_.list()->GetIndirectObject(10));
  EXPECT_EQ(a->GetResources(), font->GetResources());
  EXPECT_EQ(a->GetWidth(), 600);  // Widths wins over d1
  EXPECT_EQ(a->GetBBox(), (CPdfiumIntRect{-10, 400, -20, 600}));
  EXPECT_FALSE(a->IsColored());
  EXPECT_EQ(font->LoadChar('a'), a) << "records are kept";

  CPdfiumType3Char* b = font->LoadChar('b');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetWidth(), 750);  // no Widths entry: d0
  EXPECT_TRUE(b->IsColored());
  EXPECT_EQ(font->GetCharWidthF('b'), 750);
  EXPECT_EQ(font->GetCharBBox('a'), a->GetBBox());

  CPdfiumType3Char* c = font->LoadChar('c');
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetWidth(), 0);
  EXPECT_EQ(c->GetBBox(), CPdfiumIntRect());

  EXPECT_EQ(font->LoadChar('d'), nullptr);  // a name without procedure
  EXPECT_EQ(font->LoadChar('e'), nullptr);  // no name
  EXPECT_EQ(font->LoadChar(300), nullptr);
  EXPECT_EQ(font->GetCharWidthF('d'), 0);
  EXPECT_EQ(font->GlyphFromCharCode('a'), 0u);
  EXPECT_EQ(font->LoadGlyphOutline('a'), nullptr);
}

TEST_F(Type3FontTest, FontMatrixScalesWidthsAndBoxes) {
  CPdfiumType3Font* font = Load(
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 80 70] /FontMatrix [0.01 0 0 0.02 0 0] /CharProcs 21 0 R "
      "/FirstChar 97 /Widths [60] /Encoding << /Differences [97 /a /b] >> >>");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetCharWidthF('a'), 600);
  EXPECT_EQ(font->GetCharWidthF('b'), 7500);
  EXPECT_EQ(font->GetCharBBox('a'), (CPdfiumIntRect{-100, 4000, -400, 12000}));
  EXPECT_EQ(font->GetFontBBox(), (CPdfiumIntRect{0, 800, 0, 1400}));

  // A degenerate matrix is replaced by the usual one.
  CPdfiumType3Font* flat = Load(
      "<< /Type /Font /Subtype /Type3 /FontMatrix [0 0 0 0 0 0] /CharProcs 21 0 R "
      "/Encoding << /Differences [97 /a] >> >>");
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->GetFontMatrix(), CPdfiumMatrix(0.001f, 0, 0, 0.001f, 0, 0));
  EXPECT_EQ(flat->GetCharWidthF('a'), 500);
}

// Counts the parses and, for glyph 'a', shows glyph 'a' of the same font
// again from inside its own procedure.
int g_parses = 0;
bool g_innerWasRefused = false;

struct TestForm : IPdfiumType3Form {
  int level = 0;
};

std::unique_ptr<IPdfiumType3Form> ParseGlyph(CPdfiumType3Font& font, CPdfiumType3Char& glyph, int level) {
  ++g_parses;
  if (glyph.GetWidth() == 600) g_innerWasRefused = font.LoadChar('a', level + 1) == nullptr;
  auto form = std::make_unique<TestForm>();
  form->level = level;
  return form;
}

TEST_F(Type3FontTest, TheFormLoaderParsesEachGlyphOnceAndSelfReferenceStops) {
  g_parses = 0;
  g_innerWasRefused = false;
  CPdfiumType3Font::SetFormLoader(&ParseGlyph);
  CPdfiumType3Font* font = Load(kFont);
  ASSERT_NE(font, nullptr);
  CPdfiumType3Char* a = font->LoadChar('a', 3);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->GetForm(), nullptr);
  EXPECT_EQ(static_cast<TestForm*>(a->GetForm())->level, 3);
  EXPECT_TRUE(g_innerWasRefused);
  font->LoadChar('a');
  font->GetCharBBox('a');
  EXPECT_EQ(g_parses, 1);
  CPdfiumType3Font::SetFormLoader(nullptr);
}

TEST_F(Type3FontTest, NestingStopsAtTheLimit) {
  CPdfiumType3Font* font = Load(kFont);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->LoadChar('a', pdfium_limits::kMaxFormNesting), nullptr);
  EXPECT_EQ(font->LoadChar('a', -1), nullptr);
  EXPECT_NE(font->LoadChar('a', pdfium_limits::kMaxFormNesting - 1), nullptr);
  EXPECT_EQ(font->GetCharBBox('b', pdfium_limits::kMaxFormNesting), CPdfiumIntRect());
}

TEST_F(Type3FontTest, DamagedEntriesAreReadAsFarAsTheyGo) {
  CPdfiumType3Font* font = Load(
      "<< /Type /Font /Subtype /Type3 /FontMatrix [1 2 3] /CharProcs 5 /Widths (x) "
      "/Encoding << /Differences [97 /a] >> >>");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetCharProcs(), nullptr);
  EXPECT_EQ(font->LoadChar('a'), nullptr);
  EXPECT_EQ(font->GetCharWidthF('a'), 0);
  // A procedure whose d1 has too few operands keeps the Widths width.
  objects_.AddStream(13, "<< >>", Bytes("1 2 d1"));
  objects_.AddDict(22, "<< /a 13 0 R >>");
  CPdfiumType3Font* short1 = Load(
      "<< /Type /Font /Subtype /Type3 /CharProcs 22 0 R /FirstChar 97 /Widths [250] "
      "/Encoding << /Differences [97 /a] >> >>");
  ASSERT_NE(short1, nullptr);
  ASSERT_NE(short1->LoadChar('a'), nullptr);
  EXPECT_EQ(short1->LoadChar('a')->GetWidth(), 250);
  EXPECT_EQ(short1->LoadChar('a')->GetBBox(), CPdfiumIntRect());
}

TEST_F(Type3FontTest, CodeNamedGlyphsReadTheirCodeThroughTheBaseEncoding) {
  // Bitmap fonts name their glyphs by code (/a40 for code 40) and carry no
  // ToUnicode; other readers give the base encoding's character at that
  // code, else the code itself.
  struct Case {
    const char* encoding;
    uint32_t code;
    std::u32string text;
  };
  const Case cases[] = {
      {"<< /Differences [40 /a40 /a28 /g65 /c233 /uni0042 /x12] >>", 40, U"("},
      {"<< /Differences [40 /a40 /a28 /g65 /c233 /uni0042 /x12] >>", 41, U"\u001C"},
      {"<< /Differences [40 /a40 /a28 /g65 /c233 /uni0042 /x12] >>", 42, U"A"},
      {"<< /Differences [40 /a40 /a28 /g65 /c233 /uni0042 /x12] >>", 43, U"\u00E9"},
      {"<< /Differences [40 /a40 /a28 /g65 /c233 /uni0042 /x12] >>", 44, U"B"},
      {"<< /Differences [40 /a40 /a28 /g65 /c233 /uni0042 /x12] >>", 45, U""},
      // Through a base encoding: WinAnsi's 128 is the Euro, Standard's 39
      // the right quote.
      {"<< /BaseEncoding /WinAnsiEncoding /Differences [1 /a128] >>", 1, U"\u20AC"},
      {"<< /BaseEncoding /StandardEncoding /Differences [1 /a39] >>", 1, U"\u2019"},
      // A code without a character in the base encoding stands for itself.
      {"<< /BaseEncoding /StandardEncoding /Differences [1 /a28] >>", 1, U"\u001C"},
      // Names spelling their own code in hexadecimal (pdf.js's
      // issue9655_reduced: /C20 on 32, /C2c on 44, /C41 on 65).
      {"<< /Differences [32 /C20 44 /C2c 65 /C41 /C42 97 /g61] >>", 32, U" "},
      {"<< /Differences [32 /C20 44 /C2c 65 /C41 /C42 97 /g61] >>", 44, U","},
      {"<< /Differences [32 /C20 44 /C2c 65 /C41 /C42 97 /g61] >>", 65, U"A"},
      {"<< /Differences [32 /C20 44 /C2c 65 /C41 /C42 97 /g61] >>", 66, U"B"},
      {"<< /Differences [32 /C20 44 /C2c 65 /C41 /C42 97 /g61] >>", 97, U"a"},
      // Without a digit above 9 in any name, a name whose digits are not
      // its code in hexadecimal reads them in decimal: /c41 on 41 is ")".
      {"<< /Differences [41 /c41 65 /C41] >>", 41, U")"},
      {"<< /Differences [41 /c41 65 /C41] >>", 65, U"A"},
      // A font whose names use such digits (pdf.js's issue4550: /G4B, /GED
      // from code 1 on) names the characters' codes in hexadecimal,
      // wherever they stand.
      {"<< /Differences [1 /G4B /GED /GFA /g41] >>", 1, U"K"},
      {"<< /Differences [1 /G4B /GED /GFA /g41] >>", 2, U"\u00ED"},
      {"<< /Differences [1 /G4B /GED /GFA /g41] >>", 3, U"\u00FA"},
      {"<< /Differences [1 /G4B /GED /GFA /g41] >>", 4, U"A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOf("", c.encoding, c.code), c.text) << c.encoding << " code " << c.code;
  }
}

TEST_F(Type3FontTest, UnknownNamesAndControlMappingsReadTheDeclaredBaseEncoding) {
  // Bitmap fonts from some generators name their glyphs /B9, /CR... over a
  // declared base encoding and map a letter to U+000D in ToUnicode: such a
  // code reads as the base encoding's character, as other readers take it.
  objects_.AddStream(30, "<< >>",
                     Bytes("begincmap 1 begincodespacerange <00> <ff> endcodespacerange\n"
                           "5 beginbfchar <63> <000D> <64> <0009> <65> <000D> <66> <005A> <01> <000D> endbfchar\n"
                           "endcmap"));
  struct Case {
    const char* encoding;
    uint32_t code;
    std::u32string text;
  };
  constexpr const char* kWinAnsi =
      "<< /BaseEncoding /WinAnsiEncoding /Differences [45 /B9 99 /CR /CS /e /CX 1 /Q1] >>";
  const Case cases[] = {
      {kWinAnsi, 45, U"-"},         // unknown name, no map entry
      {kWinAnsi, 99, U"c"},         // unknown name mapped to a control character
      {kWinAnsi, 100, U"\t"},       // a tab is text: the map is kept
      {kWinAnsi, 101, U"e"},        // a known name wins over a control character
      {kWinAnsi, 102, U"Z"},        // a real mapping is kept
      {kWinAnsi, 1, U"\u000D"},     // no base character either: the map's is kept
      {"/WinAnsiEncoding", 99, U"c"},
      // Without a declared base encoding an unknown name has no character.
      {"<< /Differences [45 /B9 99 /CR] >>", 45, U""},
      {"<< /Differences [45 /B9 99 /CR] >>", 99, U"\u000D"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOf("/ToUnicode 30 0 R", c.encoding, c.code), c.text) << c.encoding << " code " << c.code;
  }
}

}  // namespace
