// Fonts by name: PostScript names, full names, families with style words,
// aliases of macOS names, the measuring fallback and code-page names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/sysfonts/font_lookup.h"
#include "tests/platform/sysfonts/pinned_fonts.h"

namespace sysfonts_test {
namespace {

using sysfonts::Fallback;
using sysfonts::FontByName;

std::string Resolved(std::string_view name, Fallback fallback = Fallback::None) {
  std::shared_ptr<sysfonts::Font> font = FontByName(name, 24, fallback);
  return font ? font->PostScriptName() : "(none)";
}

struct LookupCase {
  const char* name;
  const char* postScriptName;
};

TEST(Lookup, ResolvesNamesInTheirOrderOfPrecedence) {
  const LookupCase cases[] = {
      // Exact PostScript names, case and all.
      {"DejaVuSans", "DejaVuSans"},
      {"UMingHK", "UMingHK"},
      {"Inter_700wght", "Inter_700wght"},
      {"dejavusans", "(none)"},
      // Full names, ignoring case.
      {"DEJAVU SANS BOLD", "DejaVuSans-Bold"},
      {"liberation serif italic", "LiberationSerif-Italic"},
      {"AR PL UMing TW MBE", "UMingTWMBE"},
      {"Nimbus Mono PS", "NimbusMonoPS-Regular"},
      // A family followed by style words.
      {"Liberation Sans italic bold", "LiberationSans-BoldItalic"},
      {"Liberation  Mono   Bold", "LiberationMono-Bold"},
      {"liberation sans", "LiberationSans"},
      {"DejaVu Sans Mono bold", "DejaVuSansMono"},  // the family's only face
      {"Inter Semi Bold", "Inter_600wght"},
      {"Inter Bold Italic", "Inter_700wght_-10slnt"},
      {"Inter Medium", "Inter_500wght"},
      {"Nimbus Roman Oblique", "NimbusRoman-Italic"},
      {"URW Bookman", "URWBookman-Light"},
      // Aliases of macOS names: the first installed candidate wins. Arial,
      // Times New Roman and Courier New stand on Liberation, Helvetica, Times
      // and Courier on the URW fonts.
      {"Arial", "LiberationSans"},
      {"arial bold", "LiberationSans-Bold"},
      {"Arial Bold Italic", "LiberationSans-BoldItalic"},
      {"ArialMT", "LiberationSans"},
      {"Helvetica", "NimbusSans-Regular"},
      {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
      {"Helvetica Bold", "NimbusSans-Bold"},
      {"Times New Roman Italic", "LiberationSerif-Italic"},
      {"Times-Roman", "NimbusRoman-Regular"},
      {"TimesNewRomanPS-BoldMT", "LiberationSerif-Bold"},
      {"Courier New", "LiberationMono"},
      {"Courier-Bold", "NimbusMonoPS-Bold"},
      {"CourierNewPS-ItalicMT", "LiberationMono-Italic"},
      {"Symbol", "StandardSymbolsPS"},
      {"STSong", "UMingCN"},
      {"SimSun", "UMingCN"},
      {"LiSongPro", "UMingTW"},
      {"MingLiU", "UMingTW"},
      {"AppleMyungjo", "DroidSansFallback"},
      {"Batang", "DroidSansFallback"},
      {"HiraginoSans-W6", "DroidSansFallback"},
      {"MS Gothic", "DroidSansFallback"},
      {"HiraMinProN-W6", "DroidSansFallback"},
      {"Arial Unicode MS", "DejaVuSans"},
      // Nothing of that name.
      {"Geneva", "(none)"},
      {"Liberation Sans Condensed", "(none)"},
      {"Bold", "(none)"},
      {"", "(none)"},
      {"\xff\xfe", "(none)"},
      {"Liberation\xc0\xaf Sans", "(none)"},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(Resolved(c.name), c.postScriptName) << "name \"" << c.name << "\"";
  }
}

TEST(Lookup, DefaultFallbackAnswersWhatHelveticaResolvesTo) {
  EXPECT_EQ(Resolved("Geneva", Fallback::Default), "NimbusSans-Regular");
  EXPECT_EQ(Resolved("", Fallback::Default), "NimbusSans-Regular");
  EXPECT_EQ(Resolved("DejaVuSerif", Fallback::Default), "DejaVuSerif");
  // Invalid text is no name at all.
  EXPECT_EQ(Resolved("\xff", Fallback::Default), "(none)");
}

TEST(Lookup, AliasesFallToTheNextInstalledCandidate) {
  InstallPinnedSubset({"DejaVuSans.ttf", "NimbusSans-Regular.otf", "NimbusSans-Bold.otf", "NimbusMonoPS-Bold.otf",
                       "NimbusRoman-Italic.otf", "LiberationSerif-Regular.ttf"});
  EXPECT_EQ(Resolved("Arial"), "NimbusSans-Regular");
  EXPECT_EQ(Resolved("Times"), "NimbusRoman-Italic");           // the URW family first, even without its upright face
  EXPECT_EQ(Resolved("Times New Roman"), "LiberationSerif");
  EXPECT_EQ(Resolved("Helvetica-Bold"), "NimbusSans-Bold");
  EXPECT_EQ(Resolved("Courier New Bold"), "NimbusMonoPS-Bold");
  EXPECT_EQ(Resolved("Courier"), "NimbusMonoPS-Bold");         // the family's nearest face
  EXPECT_EQ(Resolved("Times-Roman"), "NimbusRoman-Italic");     // upright wanted, none installed
  EXPECT_EQ(Resolved("STSong"), "(none)");
  EXPECT_EQ(Resolved("Geneva", Fallback::Default), "NimbusSans-Regular");

  // Without any Helvetica stand-in, the default is fontconfig's best match.
  InstallPinnedSubset({"DejaVuSerif.ttf"});
  EXPECT_EQ(Resolved("Helvetica"), "(none)");
  EXPECT_EQ(Resolved("Geneva", Fallback::Default), "DejaVuSerif");
  InstallPinnedFonts();
}

// A name asked for again is answered from the fonts installed now, not
// from the answer an earlier set of fonts gave.
TEST(Lookup, ANameAskedAgainAnswersFromTheFontsInstalledNow) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    InstallPinnedSubset({"DejaVuSerif.ttf"});
    EXPECT_EQ(Resolved("Arial"), "(none)");
    EXPECT_EQ(Resolved("Arial"), "(none)");
    EXPECT_EQ(Resolved("Arial", Fallback::Default), "DejaVuSerif");
    InstallPinnedSubset({"LiberationSans-Regular.ttf", "DejaVuSerif.ttf"});
    EXPECT_EQ(Resolved("Arial"), "LiberationSans");
    EXPECT_EQ(Resolved("Arial"), "LiberationSans");
    EXPECT_EQ(Resolved("DejaVu Serif"), "DejaVuSerif");
  }
  InstallPinnedFonts();
}

TEST(Lookup, StandInsKnowTheMacFaceTheyStandFor) {
  std::shared_ptr<sysfonts::Font> font = FontByName("timesnewromanps-bolditalicmt", 24);
  ASSERT_NE(font, nullptr);
  ASSERT_NE(font->StandsInFor(), nullptr);
  EXPECT_EQ(font->StandsInFor()->postScriptName, "TimesNewRomanPS-BoldItalicMT");
  EXPECT_EQ(font->StandsInFor()->familyName, "Times New Roman");
  EXPECT_EQ(font->StandsInFor()->fullName, "Times New Roman Bold Italic");
  // Every other fact is the installed face's.
  EXPECT_EQ(font->PostScriptName(), "LiberationSerif-BoldItalic");
  EXPECT_EQ(font->FamilyName(), "Liberation Serif");
  EXPECT_EQ(font->CopyWithSize(10)->StandsInFor()->postScriptName, "TimesNewRomanPS-BoldItalicMT");
  // Found by its own names, by a family alias or a host handle, a font stands in for nothing.
  EXPECT_EQ(FontByName("LiberationSerif-BoldItalic", 24)->StandsInFor(), nullptr);
  EXPECT_EQ(FontByName("Times New Roman Bold Italic", 24)->StandsInFor(), nullptr);
  EXPECT_EQ(sysfonts::FontFromHostHandle(font->HostHandle())->StandsInFor(), nullptr);
}

TEST(Lookup, StandInNamesListOnlyInstalledStandIns) {
  std::vector<std::string> names = sysfonts::ListStandInNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const char* name : {"ArialMT", "Helvetica", "Times-BoldItalic", "CourierNewPS-BoldMT", "Symbol", "STSong",
                           "MingLiU", "MS-Gothic", "ArialUnicodeMS"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  for (const std::string& name : names) {
    std::shared_ptr<sysfonts::Font> font = FontByName(name, 24);
    ASSERT_NE(font, nullptr) << name;
    ASSERT_NE(font->StandsInFor(), nullptr) << name;
    EXPECT_EQ(font->StandsInFor()->postScriptName, name);
  }

  InstallPinnedSubset({"DejaVuSerif.ttf", "uming.ttc"});
  EXPECT_EQ(sysfonts::ListStandInNames(), (std::vector<std::string>{"LiSongPro", "MingLiU", "STSong", "SimSun"}));
  InstallPinnedFonts();
}

TEST(Lookup, PrefersTheOpenTypeFileOfANameAlsoShippedAsType1) {
  std::shared_ptr<sysfonts::Font> font = FontByName("NimbusSans-Regular", 12);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Format(), sysfonts::kFormatOpenTypePostScript);
  EXPECT_EQ(font->FilePath(), PinnedPath("NimbusSans-Regular.otf"));

  InstallPinnedSubset({"NimbusSans-Regular.t1"});
  font = FontByName("NimbusSans-Regular", 12);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Format(), sysfonts::kFormatPostScript);
  InstallPinnedFonts();
}

TEST(Lookup, SizesDefaultToTwelvePoints) {
  const struct {
    double asked, size;
  } cases[] = {{24, 24}, {0, 12}, {-3, 12}, {std::nan(""), 12}, {std::numeric_limits<double>::infinity(), 12}, {1000, 1000}};
  for (const auto& c : cases) {
    std::shared_ptr<sysfonts::Font> font = FontByName("DejaVuSans", c.asked);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Size(), c.size) << c.asked;
  }
  std::shared_ptr<sysfonts::Font> big = FontByName("DejaVuSans", 10)->CopyWithSize(1000);
  EXPECT_EQ(big->Size(), 1000);
  EXPECT_EQ(big->PostScriptName(), "DejaVuSans");
  EXPECT_DOUBLE_EQ(big->Ascent(), FontByName("DejaVuSans", 10)->Ascent() * 100);
}

TEST(Lookup, NamesInDosCodePagesDecodeFirst) {
  const struct {
    const char* bytes;
    size_t length;
    int codePage;
    const char* postScriptName;
  } cases[] = {
      {"DejaVuSans", 10, 932, "DejaVuSans"},
      {"UMingTW", 7, 950, "UMingTW"},
      {"Liberation Sans Bold", 20, 949, "LiberationSans-Bold"},
      {"DejaVuSans\0Bold", 15, 936, "DejaVuSans"},    // up to the first NUL
      {"DejaVuSans\0Bold", 15, 1252, "DejaVuSans"},
      {"\x81", 1, 932, "(none)"},                     // a lone Shift-JIS lead byte
      {"\x93\xfa\x96\x7b", 4, 932, "(none)"},         // decodes, names no font
      {"Caf\xe9", 4, 1252, "(none)"},                 // other code pages read UTF-8
  };
  for (const auto& c : cases) {
    std::shared_ptr<sysfonts::Font> font =
        sysfonts::FontByNameInCodePage(std::string_view(c.bytes, c.length), c.codePage, 0);
    EXPECT_EQ(font ? font->PostScriptName() : "(none)", c.postScriptName) << c.codePage << " " << c.bytes;
  }
}

TEST(Lookup, RefusesHostileNamesQuickly) {
  EXPECT_EQ(FontByName(std::string(1 << 20, 'A'), 12), nullptr);
  EXPECT_EQ(FontByName(std::string(2000, ' '), 12), nullptr);
  std::string manyWords;
  for (int i = 0; i < 500; ++i) manyWords += "bold ";
  EXPECT_EQ(FontByName(manyWords, 12), nullptr);
  EXPECT_EQ(FontByName(std::string_view("Dejavu\0Sans", 11), 12), nullptr);
}

}  // namespace
}  // namespace sysfonts_test
