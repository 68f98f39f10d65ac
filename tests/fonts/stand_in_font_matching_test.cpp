// Stand-ins for fonts that name no installed family: the class a name or a
// descriptor stands for, and the installed face of the class's first
// installed family, over subsets of the pinned fonts.

#include <gtest/gtest.h>

#include "fonts/font_face.h"
#include "fonts/font_mapper.h"
#include "fonts/stand_in_font_matching.h"
#include "fonts/system/wide_text.h"
#include "tests/platform/sysfonts/pinned_fonts.h"

namespace {

TEST(StandInClass, NamesGiveTheirClass) {
  const struct {
    const wchar_t* name;
    StandInClass standIn;
  } cases[] = {
      {L"DAUGLA+CMR17", StandInClass::kTimes},
      {L"CMBX12", StandInClass::kTimes},
      {L"CMMI10", StandInClass::kTimes},
      {L"LMRoman10-Regular", StandInClass::kTimes},
      {L"TeXGyreTermes-Bold", StandInClass::kTimes},
      {L"NimbusRomNo9L-Regu", StandInClass::kTimes},
      {L"SFRM1000", StandInClass::kTimes},
      {L"CMTT10", StandInClass::kMono},
      {L"LMMono10-Regular", StandInClass::kMono},
      {L"TeXGyreCursor-Regular", StandInClass::kMono},
      {L"DejaVuSansMono", StandInClass::kMono},  // mono before sans
      {L"COEOAG+URWPalladioL-Roma", StandInClass::kPalatino},
      {L"TeXGyrePagella-Regular", StandInClass::kPalatino},
      {L"TeXGyreSchola-Regular", StandInClass::kCentury},
      {L"TeXGyreBonum-Bold", StandInClass::kBookman},
      {L"TeXGyreChorus-MediumItalic", StandInClass::kChancery},
      {L"TeXGyreAdventor-Regular", StandInClass::kGothic},
      {L"Century Gothic", StandInClass::kGothic},  // not a Century serif
      {L"TeXGyreHeros-Regular", StandInClass::kSans},
      {L"LMSans10-Regular", StandInClass::kSans},
      {L"CMSS10", StandInClass::kSans},
      {L"Minion Pro", StandInClass::kSerif},
      // Math symbol and symbol fonts have no stand-in class.
      {L"CMSY10", StandInClass::kNone},
      {L"CMEX10", StandInClass::kNone},
      {L"MSAM10", StandInClass::kNone},
      {L"OpenSymbol", StandInClass::kNone},
      {L"Monotype Sorts", StandInClass::kNone},
      {L"Frutiger", StandInClass::kNone},
      {L"", StandInClass::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(StandInClassOfName(c.name), c.standIn) << Utf8FromWide(c.name);
}

TEST(StandInClass, DescriptorFlagsGiveMonoThenSerif) {
  // The bit of value 1 is looked at before the bit of value 2, so 1 | 2 = 3 is mono although it
  // also says serif. 2 | 32 = 34 lacks the first bit and comes out as serif.
  EXPECT_EQ(StandInClassOfFlags(1 | 2), StandInClass::kMono);
  EXPECT_EQ(StandInClassOfFlags(2 | 32), StandInClass::kSerif);
  EXPECT_EQ(StandInClassOfFlags(4), StandInClass::kNone);  // symbolic only, as TeX fonts say
  EXPECT_EQ(StandInClassOfFlags(32), StandInClass::kNone);
}

class StandInMatching : public ::testing::Test {
 protected:
  // A mapper left from an earlier test was made over another set of fonts, so it is dropped before
  // the test installs its own.
  void SetUp() override { CFontMapper::Release(); }
  void TearDown() override {
    // The full set goes back before the mapper is released, so the next mapper starts from the
    // full set and not from this test's subset.
    sysfonts_test::InstallPinnedFonts();
    CFontMapper::Release();
  }

  // All four names are the same string, so the result does not depend on which of them the
  // matching reads. Only the bold flag varies between the cases.
  static std::shared_ptr<CFontFace> Wanted(const std::wstring& name, bool bold = false) {
    std::shared_ptr<CFontFace> face = CFontFace::Create();
    face->SetFaceName(name);
    face->SetFamilyName(name);
    face->SetPostScriptName(name);
    face->SetFullName(name);
    face->SetBold(bold);
    face->SetEmbedded(true);
    return face;
  }

  // No match becomes a plain string, so the case tables can hold it beside the face names.
  static std::string Matched(const std::shared_ptr<IFontInfo>& found) {
    return found ? Utf8FromWide(found->GetPostScriptName()) : "(none)";
  }
};

TEST_F(StandInMatching, TheClassesFirstInstalledFamilyStandsInInTheFontsStyle) {
  // LiberationSerif is installed beside NimbusRoman on purpose: CMR10 must still get
  // NimbusRoman-Regular, which shows the order of families within the Times class.
  sysfonts_test::InstallPinnedSubset({"NimbusRoman-Regular.otf", "NimbusRoman-Bold.otf", "NimbusMonoPS-Regular.otf",
                                      "LiberationSerif-Regular.ttf", "C059-Roman.t1", "NimbusSans-Regular.otf"});
  const struct {
    const wchar_t* name;
    bool bold;
    const char* face;
  } cases[] = {
      {L"CMR10", false, "NimbusRoman-Regular"},
      {L"CMBX10", true, "NimbusRoman-Bold"},
      {L"CMTT10", false, "NimbusMonoPS-Regular"},
      {L"TeXGyreSchola-Regular", false, "C059-Roman"},
      // Without P052 a Palatino falls back to the Times class.
      {L"URWPalladioL-Roma", false, "NimbusRoman-Regular"},
      {L"LMSans10-Regular", false, "NimbusSans-Regular"},
      {L"CMSY10", false, "(none)"},
      {L"Frutiger", false, "(none)"},
  };
  // CMSY10 and Frutiger have no class, so they get no face even though six fonts are installed.
  for (const auto& c : cases) {
    EXPECT_EQ(Matched(MatchStandInFont(Wanted(c.name, c.bold), 1, 1)), c.face) << Utf8FromWide(c.name);
  }
  EXPECT_EQ(MatchStandInFont(nullptr, 1, 1), nullptr);
}

TEST_F(StandInMatching, AMissingFamilyGivesWayToTheNextOfItsClass) {
  // With the Nimbus families gone, CMR10 moves on to LiberationSerif and CMTT10 to LiberationMono.
  sysfonts_test::InstallPinnedSubset({"LiberationSerif-Regular.ttf", "LiberationMono-Regular.ttf"});
  EXPECT_EQ(Matched(MatchStandInFont(Wanted(L"CMR10"), 1, 1)), "LiberationSerif");
  EXPECT_EQ(Matched(MatchStandInFont(Wanted(L"CMTT10"), 1, 1)), "LiberationMono");
  // No sans family is installed.
  EXPECT_EQ(Matched(MatchStandInFont(Wanted(L"CMSS10"), 1, 1)), "(none)");
}

}  // namespace
