// The catalogue of installed PostScript names over the pinned font set.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/sysfonts/font_files_for_tests.h"
#include "platform/sysfonts/font_lookup.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace sysfonts_test {
namespace {

// fontconfig's own scanner over the same files: each face's PostScript
// name, without the nameless entry it adds for a whole variable font.
std::vector<std::string> FcScanNames() {
  std::vector<std::string> argv = {"fc-scan", "--format", "%{postscriptname}\\n"};
  for (const std::string& path : PinnedPaths()) argv.push_back(path);
  vantrel::testing::ToolResult scan = vantrel::testing::RunTool(argv);
  EXPECT_EQ(scan.exitCode, 0);
  std::vector<std::string> names;
  std::istringstream lines(scan.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty()) names.push_back(line);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

TEST(Catalogue, ListsEveryPostScriptNameFcScanFindsSortedOnce) {
  std::vector<std::string> names = sysfonts::ListPostScriptNames();
  EXPECT_EQ(names, FcScanNames());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(Catalogue, HoldsCollectionMembersInstancesAndBothOutlineKinds) {
  std::vector<std::string> names = sysfonts::ListPostScriptNames();
  for (const char* expected : {"DejaVuSans", "LiberationSerif-BoldItalic", "NimbusSans-Regular", "StandardSymbolsPS",
                               "C059-Roman", "Z003-MediumItalic", "DroidSansFallback", "UMingCN", "UMingTWMBE",
                               "Inter", "Inter_700wght", "Inter_900wght_-10slnt"}) {
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), expected)) << expected;
  }
}

TEST(Catalogue, KnowsNothingOfTheMachinesOtherFonts) {
  // Fonts outside the pinned set, installed on many Debian machines.
  for (const char* name : {"DejaVuSans-ExtraLight", "NotoMono-Regular", "NimbusSansNarrow-Regular", "Cantarell-Regular"}) {
    EXPECT_EQ(sysfonts::FontByName(name, 12), nullptr) << name;
  }
  std::vector<std::string> names = sysfonts::ListPostScriptNames();
  EXPECT_FALSE(std::binary_search(names.begin(), names.end(), "NimbusSansNarrow-Regular"));
}

TEST(Catalogue, RefusesAFileThatIsNotAFontAndKeepsTheFontsItHad) {
  size_t before = sysfonts::ListPostScriptNames().size();
  EXPECT_FALSE(sysfonts::UseFontFiles({vantrel::testing::SourcePath("tests/fonts/pinned.txt")}));
  EXPECT_FALSE(sysfonts::UseFontFiles({"/nonexistent/font.ttf"}));
  EXPECT_EQ(sysfonts::ListPostScriptNames().size(), before);
}

TEST(Catalogue, FontsOutliveTheFontSetTheyCameFrom) {
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName("DejaVuSans", 12);
  ASSERT_NE(font, nullptr);
  InstallPinnedSubset({"LiberationSans-Regular.ttf"});
  EXPECT_EQ(sysfonts::FontByName("DejaVuSans", 12), nullptr);
  EXPECT_EQ(font->PostScriptName(), "DejaVuSans");
  EXPECT_GT(font->UnitsPerEm(), 0u);
  InstallPinnedFonts();
}

TEST(Catalogue, TheProductListsTheSystemsFonts) {
  sysfonts::UseSystemFonts();
  std::vector<std::string> names = sysfonts::ListPostScriptNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // The pinned packages are installed on every machine that runs the tests.
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName("DejaVuSans", 12);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
  InstallPinnedFonts();
}

}  // namespace
}  // namespace sysfonts_test
