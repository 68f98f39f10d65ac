// Text measuring against fontTools: widths are the hmtx advances of the
// font file the name resolves to, less the kern of size x 0.001 a
// character; size snapping, full stops as commas, style names, comma
// fits and replacements.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "layout/extract/text_measure.h"
#include "layout/model/text_word.h"
#include "platform/sysfonts/font_files_for_tests.h"
#include "platform/sysfonts/font_lookup.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// fontTools' width of `text` in the font file at `size`, without kerns.
double FontToolsWidth(const std::string& file, const std::wstring& text, double size) {
  std::vector<std::string> args = {"env", "/usr/bin/python3", vantrel::testing::SourcePath("tests/fonts/font_facts.py"), file,
                                   "0"};
  for (wchar_t c : text) {
    char hex[16];
    snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(c));
    args.push_back(hex);
  }
  std::istringstream out(vantrel::testing::RunTool(args).output);
  double upem = 0;
  std::map<std::string, double> advances;
  for (std::string line; std::getline(out, line);) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "upem") fields >> upem;
    if (key == "char") {
      std::string code;
      int glyph;
      double advance;
      fields >> code >> glyph >> advance;
      advances[code] = advance;
    }
  }
  double units = 0;
  for (wchar_t c : text) {
    char hex[16];
    snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(c));
    units += advances[hex];
  }
  return upem > 0 ? units * size / upem : -1;
}

std::string FileOf(const std::string& name) {
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName(name, 12);
  return font ? font->FilePath() : "";
}

TEST(TextMeasure, LiberationSansWidthsAreHmtxSumsLessTheKerns) {
  const std::string regular = FileOf("Liberation Sans");
  const std::string boldItalic = FileOf("Liberation Sans bold italic");
  ASSERT_FALSE(regular.empty());
  ASSERT_NE(regular, boldItalic);
  for (const std::wstring text : {L"Hello, world", L"Quarterly report 2026", L"iiiiWWWW"}) {
    for (float size : {9.0f, 12.0f, 23.5f}) {
      const double kerns = text.size() * size * 0.001;
      EXPECT_NEAR(MeasureTextWidth(false, false, L"Liberation Sans", text, size),
                  FontToolsWidth(regular, text, size) - kerns, 1e-3);
      EXPECT_NEAR(MeasureTextWidth(true, true, L"Liberation Sans", text, size),
                  FontToolsWidth(boldItalic, text, size) - kerns, 1e-3);
    }
  }
}

TEST(TextMeasure, SizesSnapToHalfPointsAndFullStopsMeasureAsCommas) {
  EXPECT_EQ(SnapToHalfPoint(10.3f), 10.5f);
  EXPECT_EQ(SnapToHalfPoint(10.2f), 10.0f);
  EXPECT_EQ(SnapToHalfPoint(10.25f), 10.5f);
  EXPECT_EQ(SnapToHalfPoint(11.74f), 11.5f);
  EXPECT_EQ(SnapToHalfPoint(11.75f), 12.0f);
  EXPECT_EQ(SnapToHalfPoint(-1.25f), -1.5f);
  EXPECT_EQ(GetTextWidth(L"a.b.", L"Liberation Sans", false, false, 11.74f),
            MeasureTextWidth(false, false, L"Liberation Sans", L"a,b,", 11.5f));
  const TextExtent empty = MeasureTextBounds(L"Liberation Sans", L"", 12);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);
  EXPECT_GT(MeasureTextBounds(L"Liberation Sans", L"x", 12).height, 12);
  // A name without an installed font is measured in Helvetica's stand-in.
  EXPECT_EQ(MeasureTextWidth(false, false, L"No Such Font", L"abc", 12),
            MeasureTextWidth(false, false, L"Helvetica", L"abc", 12));
}

// Widths measured again in a font just measured are the same, and a
// catalogue put in force meanwhile is the one measured in: the font a name
// found before the change is not kept past it.
TEST(TextMeasure, AChangedCatalogueMeasuresInItsOwnFonts) {
  const std::wstring text = L"Quarterly report";
  const float system = MeasureTextWidth(false, false, L"Liberation Serif", text, 12);
  ASSERT_GT(system, 0);
  EXPECT_EQ(MeasureTextWidth(false, false, L"Liberation Serif", text, 12), system);
  const std::string sans = FileOf("Liberation Sans");
  ASSERT_FALSE(sans.empty());
  ASSERT_TRUE(sysfonts::UseFontFiles({sans}));
  // Only Liberation Sans is installed now: the serif name falls back to it.
  const float onlySans = MeasureTextWidth(false, false, L"Liberation Serif", text, 12);
  EXPECT_NEAR(onlySans, FontToolsWidth(sans, text, 12) - text.size() * 12 * 0.001, 1e-3);
  EXPECT_NE(onlySans, system);
  sysfonts::UseSystemFonts();
  EXPECT_EQ(MeasureTextWidth(false, false, L"Liberation Serif", text, 12), system);
}

// Widths asked for again (the writers measure word by word) are those
// measured the first time, for each text, font, style and size apart, and
// a catalogue put in force meanwhile is measured in.
TEST(TextMeasure, WidthsAskedAgainAreMeasuredInTheirOwnFontStyleAndSize) {
  struct Ask {
    const wchar_t* text;
    const wchar_t* font;
    bool bold;
    bool italic;
    float size;
  };
  const Ask asks[] = {
      {L"Report.", L"Liberation Serif", false, false, 12}, {L"Report.", L"Liberation Serif", true, false, 12},
      {L"Report.", L"Liberation Serif", false, true, 12},  {L"Report.", L"Liberation Serif", false, false, 14},
      {L"Report.", L"Liberation Sans", false, false, 12},  {L"Report,", L"Liberation Serif", false, false, 12},
      {L"Reports", L"Liberation Serif", false, false, 12},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Ask& ask : asks) {
      std::wstring commas = ask.text;
      for (wchar_t& c : commas) c = c == L'.' ? L',' : c;
      EXPECT_EQ(GetTextWidth(ask.text, ask.font, ask.bold, ask.italic, ask.size),
                MeasureTextWidth(ask.bold, ask.italic, ask.font, commas, ask.size))
          << "round " << round << ": " << ask.font << (ask.bold ? " bold" : "") << (ask.italic ? " italic" : "")
          << " " << ask.size;
    }
  }
  EXPECT_EQ(GetTextWidth(L"", L"Liberation Serif", false, false, 12), 0.0f);

  const std::wstring text = L"Quarterly report";
  const float system = GetTextWidth(text, L"Liberation Serif", false, false, 12);
  const std::string sans = FileOf("Liberation Sans");
  ASSERT_FALSE(sans.empty());
  ASSERT_TRUE(sysfonts::UseFontFiles({sans}));
  const float onlySans = GetTextWidth(text, L"Liberation Serif", false, false, 12);
  EXPECT_NEAR(onlySans, FontToolsWidth(sans, text, 12) - text.size() * 12 * 0.001, 1e-3);
  EXPECT_NE(onlySans, system);
  sysfonts::UseSystemFonts();
  EXPECT_EQ(GetTextWidth(text, L"Liberation Serif", false, false, 12), system);
}

TEST(TextMeasure, CommaFits) {
  CTextWord word;
  word.fontName = L"Liberation Sans";
  word.fontSize = 10;
  const float comma = MeasureTextWidth(false, false, L"Liberation Sans", L",", 10);
  ASSERT_GT(comma, 0);
  EXPECT_EQ(CountCharFits(&word, 0.5f * comma), 0);
  EXPECT_EQ(CountCharFits(&word, 0.51f * comma), 1);
  EXPECT_EQ(CountCharFits(&word, 3.9f * comma), 3);
  EXPECT_EQ(CountCharFits(&word, 1e30f), INT32_MAX);
  EXPECT_EQ(CountCharFits(nullptr, 100), 0);
}

TEST(TextMeasure, Replacements) {
  std::wstring text = L"no match";
  EXPECT_EQ(ReplaceAllOccurrences(&text, L"x", L"y"), 0);
  EXPECT_EQ(text, L"no match");
  text = L"aaa";
  EXPECT_EQ(ReplaceAllOccurrences(&text, L"aa", L"a"), 2);
  EXPECT_EQ(text, L"a");
  text = L"a.b.c";
  EXPECT_EQ(ReplaceAllOccurrences(&text, L".", L".."), 2);
  EXPECT_EQ(text, L"a..b..c");
  EXPECT_EQ(ReplaceAllOccurrences(&text, L"", L"x"), 0);
}

}  // namespace
