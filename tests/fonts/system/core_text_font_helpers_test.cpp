// The font helpers over the installed fonts: the names on offer, names of
// stand-ins, tables and files, outline formats, and the FreeType face
// index, which must be fontconfig's for every installed face.

#include <gtest/gtest.h>

#include <algorithm>

#include "fonts/system/core_text_font_helpers.h"
#include "platform/sysfonts/font_lookup.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using sysfonts_test::PinnedPath;

TEST(CoreTextFontHelpers, AvailableNamesAreTheInstalledAndTheStandInOnes) {
  std::vector<std::string> names = CopyAvailablePostScriptNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // Equal names would be neighbours in a sorted list, so after the sort check this finds any
  // duplicate.
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  for (const char* name : {"DejaVuSans", "UMingTW", "Inter_700wght", "ArialMT", "Helvetica-Bold", "STSong"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  EXPECT_EQ(std::find(names.begin(), names.end(), "Geneva"), names.end());
}

TEST(CoreTextFontHelpers, StandInsReportTheirMacNamesAndKeepTheirFaces) {
  CTFontRef arial = CreateCTFontFromName("Arial-BoldMT", 0);
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(CopyPostScriptName(arial), "Arial-BoldMT");
  EXPECT_EQ(CopyFamilyName(arial), "Arial");
  EXPECT_EQ(CopyDisplayName(arial), "Arial Bold");
  EXPECT_EQ(CopyFacePostScriptName(arial), "LiberationSans-Bold");
  EXPECT_EQ(CopyFontFilePath(arial), PinnedPath("LiberationSans-Bold.ttf"));

  // The same face asked for by its own name reports its own names, so the reported names follow
  // the name that was asked for.
  CTFontRef own = CreateCTFontFromName("LiberationSans-Bold", 0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(CopyPostScriptName(own), "LiberationSans-Bold");
  EXPECT_EQ(CopyFamilyName(own), "Liberation Sans");
  EXPECT_EQ(CopyDisplayName(own), "Liberation Sans Bold");

  EXPECT_EQ(CreateCTFontFromName("Geneva", 0), nullptr);
  EXPECT_EQ(CreateCTFontFromName(nullptr, 0), nullptr);
  EXPECT_EQ(CopyPostScriptName(nullptr), "");
  EXPECT_EQ(CodePageToStringEncoding(932), 0x0420u);
  EXPECT_EQ(CodePageToStringEncoding(950), 0x0423u);
  EXPECT_EQ(CodePageToStringEncoding(1252), 0u);
}

TEST(CoreTextFontHelpers, TablesAndFiles) {
  CTFontRef font = CreateCTFontFromName("DejaVuSans", 0);
  ASSERT_NE(font, nullptr);
  // A table is named by its four tag bytes packed with the first one highest: 'h' is 0x68, 'e'
  // 0x65, 'a' 0x61 and 'd' 0x64.
  std::optional<std::vector<uint8_t>> head = CopyFontData(font, 0x68656164);  // 'head'
  ASSERT_TRUE(head.has_value());
  // A head table is 54 bytes long, so the length comes without the padding to 56 that the file may
  // hold.
  EXPECT_EQ(head->size(), 54u);
  EXPECT_FALSE(CopyFontData(font, 0x43464620).has_value());  // 'CFF '
  std::vector<uint8_t> file = vantrel::testing::ReadFileBytes(PinnedPath("DejaVuSans.ttf"));
  EXPECT_EQ(GetFontFileLength(font), file.size());
  // Tag 0 asks for the whole file instead of one table.
  EXPECT_EQ(CopyFontData(font, 0), file);
  EXPECT_EQ(GetFontFileLength(nullptr), 0u);
  EXPECT_FALSE(CopyFontData(nullptr, 0).has_value());
}

TEST(CoreTextFontHelpers, PostScriptOutlinesAreTheFilesWithCffOrType1) {
  const struct {
    const char* name;
    bool postScript;
  } cases[] = {{"NimbusSans-Regular", true}, {"StandardSymbolsPS", true}, {"DejaVuSans", false},
               {"UMingCN", false},           {"Inter_700wght", false},    {"Helvetica", true},
               {"ArialMT", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(HasPostScriptOutlines(CreateCTFontFromName(c.name, 0)), c.postScript) << c.name;
  }
  // A Type 1 file counts too.
  sysfonts_test::InstallPinnedSubset({"NimbusSans-Regular.t1"});
  EXPECT_TRUE(HasPostScriptOutlines(CreateCTFontFromName("NimbusSans-Regular", 0)));
  // Later tests ask for faces such as UMingTW, which the one-font subset does not hold.
  sysfonts_test::InstallPinnedFonts();
  EXPECT_FALSE(HasPostScriptOutlines(nullptr));
}

TEST(CoreTextFontHelpers, FaceIndexIsFontconfigsForEveryInstalledFace) {
  std::vector<std::string> names = CopyAvailablePostScriptNames();
  // Keeps the loop from passing over a short or empty list.
  ASSERT_GT(names.size(), 40u);
  for (const std::string& name : names) {
    CTFontRef font = CreateCTFontFromName(name);
    ASSERT_NE(font, nullptr) << name;
    EXPECT_EQ(FindFreeTypeFaceIndex(font), font->FaceIndex()) << name;
  }
  EXPECT_EQ(FindFreeTypeFaceIndex(CreateCTFontFromName("UMingTW")), 2);
  EXPECT_EQ(FindFreeTypeFaceIndex(CreateCTFontFromName("LiSongPro")), 2);
  // The low 16 bits are the face in the file and the bits above them the named instance, so 13 <<
  // 16 = 851968 is instance 13 of face 0.
  EXPECT_EQ(FindFreeTypeFaceIndex(CreateCTFontFromName("Inter_700wght")), 13 << 16);
  EXPECT_EQ(FindFreeTypeFaceIndex(CreateCTFontFromName("Inter")), 0);
  // 0 is a valid index, so a missing font is told by -1.
  EXPECT_EQ(FindFreeTypeFaceIndex(nullptr), -1);
}

}  // namespace
