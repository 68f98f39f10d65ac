#include "platform/pdf/font/pdfium_glyph_list.h"

#include <gtest/gtest.h>

namespace {

TEST(GlyphListTest, NamesToUnicode) {
  struct Case {
    const char* name;
    std::u32string text;
  };
  const Case cases[] = {
      {"A", U"A"},
      {"Euro", U"€"},
      {"space", U" "},
      {"germandbls", U"ß"},
      {"afii10017", U"А"},               // legacy AGL name (Cyrillic A)
      {"dalethatafpatah", U"\u05D3\u05B2"},  // an AGL name for two characters
      {"uni20AC", U"€"},
      {"uni0041030A", U"A\u030A"},       // several groups of four
      {"u1F600", U"\U0001F600"},
      {"u0041", U"A"},
      {"f_f_i", U"ffi"},                 // ligature parts
      {"A.sc", U"A"},                    // suffix after the period
      {"uni0041.alt_x", U"A"},
      {".notdef", U""},
      {"uni20ac", U""},                  // hex digits must be uppercase
      {"uniD800", U""},                  // surrogates are not characters
      {"u110000", U""},
      {"uni004", U""},
      {"nosuchglyph", U""},
      {"", U""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName(c.name), c.text) << c.name;
  }
}

TEST(GlyphListTest, ZapfDingbatsNamesOnlyForThatFont) {
  EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName("a1", true), U"\u2701");
  EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName("a11", true), U"\u261B");
  EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName("a191", true).size(), 1u);
  EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName("a0", true), U"");
  EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName("a9999", true), U"");
  EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName("a1", false), U"");
  // Ordinary names still work for the dingbats font.
  EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName("space", true), U" ");
}

TEST(GlyphListTest, UnicodeToPreferredName) {
  EXPECT_STREQ(CPdfiumGlyphList::NameFromUnicode(U'A'), "A");
  EXPECT_STREQ(CPdfiumGlyphList::NameFromUnicode(U'€'), "Euro");
  EXPECT_STREQ(CPdfiumGlyphList::NameFromUnicode(U' '), "space");   // not "spacehackarabic"
  EXPECT_STREQ(CPdfiumGlyphList::NameFromUnicode(U'\u00B2'), "twosuperior");
  EXPECT_STREQ(CPdfiumGlyphList::NameFromUnicode(U'\u00E9'), "eacute");
  ASSERT_NE(CPdfiumGlyphList::NameFromUnicode(U'\u0410'), nullptr);  // Cyrillic: a legacy name
  EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName(CPdfiumGlyphList::NameFromUnicode(U'\u0410')), U"\u0410");
  EXPECT_EQ(CPdfiumGlyphList::NameFromUnicode(U'\U0001F600'), nullptr);
  EXPECT_EQ(CPdfiumGlyphList::NameFromUnicode(U'\u4E2D'), nullptr);
}

TEST(GlyphListTest, GlyphIndexNames) {
  EXPECT_EQ(CPdfiumGlyphList::GlyphIndexFromName("g65"), 65u);
  EXPECT_EQ(CPdfiumGlyphList::GlyphIndexFromName("g0"), 0u);
  EXPECT_EQ(CPdfiumGlyphList::GlyphIndexFromName("cid1234"), 1234u);
  EXPECT_EQ(CPdfiumGlyphList::GlyphIndexFromName("g"), std::nullopt);
  EXPECT_EQ(CPdfiumGlyphList::GlyphIndexFromName("gx1"), std::nullopt);
  EXPECT_EQ(CPdfiumGlyphList::GlyphIndexFromName("g70000"), std::nullopt);
  EXPECT_EQ(CPdfiumGlyphList::GlyphIndexFromName("germandbls"), std::nullopt);
  // Such names carry no character.
  EXPECT_EQ(CPdfiumGlyphList::UnicodeFromName("g65"), U"");
}

TEST(GlyphListTest, CodeNames) {
  struct Case {
    const char* name;
    std::optional<uint8_t> code;
  };
  const Case cases[] = {
      {"a28", 28}, {"a0", 0}, {"g65", 65}, {"c255", 255}, {"a256", std::nullopt}, {"a", std::nullopt},
      {"a1234", std::nullopt}, {"ax1", std::nullopt}, {"b40", std::nullopt}, {"cid40", std::nullopt},
      {"acute", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CPdfiumGlyphList::CodeFromName(c.name), c.code) << c.name;
}

}  // namespace
