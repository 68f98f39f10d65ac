// The installed-font catalogue over the pinned fonts: its families and
// faces against fc-scan, the macOS stand-in families, kind masks against
// the files' tables as fontTools reads them, FindFace and the helpers.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "fonts/system/wide_text.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/system/core_text_font_helpers.h"
#include "platform/sysfonts/font_files_for_tests.h"
#include "platform/sysfonts/font_lookup.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// Keys the items by their UTF-8 names, so two items with one name would fall together, the later
// replacing the earlier. Collecting is also a use of the catalogue: on an empty one it starts the
// build, which is why the tests call this right after a Release to see fresh contents.
std::map<std::string, std::shared_ptr<CFontCatalogItem>> ItemsByName() {
  std::map<std::string, std::shared_ptr<CFontCatalogItem>> items;
  for (const auto& item : CInstalledFontCatalog::Get()->CollectItems(kOutlineEither)) items[Utf8FromWide(item->GetName())] = item;
  return items;
}

// Being a set, the result ignores the order of the faces and hides a face listed twice; tests that
// care about repeats have to compare counts as well.
std::set<std::string> FacesOf(const CFontCatalogItem& item) {
  std::set<std::string> names;
  for (const auto& face : item.GetFaces()) names.insert(Utf8FromWide(face->GetPostScriptName()));
  return names;
}

class InstalledFontCatalog : public ::testing::Test {
 protected:
  // The catalogue is shared by the whole process, so each test empties it first and builds its own
  // from the fonts then installed.
  void SetUp() override { CInstalledFontCatalog::Get(true)->Release(); }
  // One test swaps the installed files. Putting the pinned ones back is not enough on its own,
  // because a built catalogue does not ask again; the Release makes the next use read them.
  void TearDown() override {
    sysfonts_test::InstallPinnedFonts();
    CInstalledFontCatalog::Get(true)->Release();
  }
};

TEST_F(InstalledFontCatalog, FamiliesAndFacesAreFcScans) {
  // The doubled backslash hands fc-scan the two characters \n, which its format turns into the
  // line break that getline splits on below. Index 0 takes just the first of a font's family
  // names.
  std::vector<std::string> argv = {"fc-scan", "--format", "%{family[0]}|%{postscriptname}\\n"};
  for (const std::string& path : sysfonts_test::PinnedPaths()) argv.push_back(path);
  vantrel::testing::ToolResult scan = vantrel::testing::RunTool(argv);
  ASSERT_EQ(scan.exitCode, 0);
  std::map<std::string, std::set<std::string>> expected;
  std::istringstream lines(scan.output);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t bar = line.find('|');
    // An entry without a PostScript name ends at its bar: "DejaVu Sans|" has the bar at 11 and a
    // size of 12, so 11 + 1 equals the size and the line is skipped.
    if (bar == std::string::npos || bar + 1 == line.size()) continue;  // the whole-variable-font entry
    expected[line.substr(0, bar)].insert(line.substr(bar + 1));
  }
  // A scan that gave no usable lines would leave the loop below with nothing to compare and the
  // test would pass emptily; this stops it.
  ASSERT_GT(expected.size(), 15u);
  std::map<std::string, std::shared_ptr<CFontCatalogItem>> items = ItemsByName();
  for (const auto& [family, faces] : expected) {
    // This has to come before the subscripts below: operator[] on an absent family would insert a
    // null item, which the next line would dereference.
    ASSERT_TRUE(items.count(family)) << family;
    EXPECT_EQ(FacesOf(*items[family]), faces) << family;
    // The sets above cannot show a repeated name, so the number of names is compared too.
    EXPECT_EQ(items[family]->GetPostScriptNames().size(), faces.size()) << family;
    EXPECT_EQ(items[family]->GetFamilyNames(), std::set<std::wstring>{items[family]->GetName()});
  }
  // The macOS families whose stand-ins are installed.
  const std::map<std::string, std::set<std::string>> standIns = {
      {"Arial", {"Arial-BoldItalicMT", "Arial-BoldMT", "Arial-ItalicMT", "ArialMT"}},
      {"Helvetica", {"Helvetica", "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique"}},
      {"Times New Roman",
       {"TimesNewRomanPS-BoldItalicMT", "TimesNewRomanPS-BoldMT", "TimesNewRomanPS-ItalicMT", "TimesNewRomanPSMT"}},
      {"Courier", {"Courier", "Courier-Bold", "Courier-BoldOblique", "Courier-Oblique"}},
      {"Symbol", {"Symbol"}},
      {"STSong", {"STSong"}},
      {"SimSun", {"SimSun"}},
      {"MS Gothic", {"MS-Gothic"}},
      {"Arial Unicode MS", {"ArialUnicodeMS"}},
  };
  for (const auto& [family, faces] : standIns) {
    ASSERT_TRUE(items.count(family)) << family;
    EXPECT_EQ(FacesOf(*items[family]), faces) << family;
  }
  // Every item is one of the two.
  std::set<std::string> families;
  for (const auto& [family, faces] : expected) families.insert(family);
  for (const std::string& name : sysfonts::ListStandInNames()) {
    families.insert(sysfonts::FontByName(name, 0)->StandsInFor()->familyName);
  }
  std::set<std::string> names;
  for (const auto& item : items) names.insert(item.first);
  // Equality works in both directions: a family that is missing fails, and so does an item that
  // belongs to neither source.
  EXPECT_EQ(names, families);
}

TEST_F(InstalledFontCatalog, KindMasksFollowTheFirstFacesOutlines) {
  for (const auto& [name, item] : ItemsByName()) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(item->GetFaces().empty());
    // The mask is judged by the first face alone, so that face's file is the one to open.
    CTFontRef font = CreateCTFontFromName(Utf8FromWide(item->GetFaces().front()->GetPostScriptName()));
    ASSERT_NE(font, nullptr);
    const std::string path = font->FilePath();
    // A Type 1 file has no table directory to read, so its extension decides and the table check
    // is left out.
    bool postScript = path.size() > 3 && path.substr(path.size() - 3) == ".t1";
    if (!postScript) {
      // Only the low 16 bits of the index name the face within its file; an index of 0x20001 is
      // read as face 1.
      sysfonts_test::FontFacts facts = sysfonts_test::FontFacts::Read(path, font->FaceIndex() & 0xFFFF);
      std::vector<std::string> tables = facts.Values("tables");
      postScript = std::find(tables.begin(), tables.end(), "CFF") != tables.end();
    }
    // A Type 1 file or a CFF table means PostScript outlines and gives 4; everything else gives 2.
    EXPECT_EQ(item->GetKindMask(), postScript ? 4u : 2u);
    EXPECT_EQ(item->GetKindMask(), postScript ? 4u : 2u);  // kept
  }
  // Filed under 6, an item serves both outline kinds.
  EXPECT_EQ(CInstalledFontCatalog::Get()->CollectItems(2).size(), CInstalledFontCatalog::Get()->CollectItems(4).size());
  // 1 shares no bit with 6, so no item comes back.
  EXPECT_TRUE(CInstalledFontCatalog::Get()->CollectItems(1).empty());
}

TEST_F(InstalledFontCatalog, HiddenNamesAreLeftOutAndReleaseRebuilds) {
  const std::string hidden = vantrel::testing::ScratchDir() + "/hidden-font.ttf";
  // The wanted result is the file this run writes, not its output, so the run must really happen.
  // The two fonts differ only in their names, which leaves the leading dot as the sole reason for
  // one to be left out.
  ASSERT_EQ(vantrel::testing::RunToolUncached({"env", "/usr/bin/python3",
                                               vantrel::testing::SourcePath("tests/fonts/make_test_font.py"), hidden,
                                               "--map", "41:26", "--name", ".Hidden Face"})
                .exitCode,
            0);
  const std::string visible = vantrel::testing::ScratchDir() + "/visible-font.ttf";
  ASSERT_EQ(vantrel::testing::RunToolUncached({"env", "/usr/bin/python3",
                                               vantrel::testing::SourcePath("tests/fonts/make_test_font.py"), visible,
                                               "--map", "41:26", "--name", "Visible Face"})
                .exitCode,
            0);
  EXPECT_FALSE(ItemsByName().count("Visible Face"));
  ASSERT_TRUE(sysfonts::UseFontFiles({hidden, visible, sysfonts_test::PinnedPath("DejaVuSans.ttf")}));
  EXPECT_FALSE(ItemsByName().count("Visible Face"));  // built before: not asked again
  CInstalledFontCatalog::Get(true)->Release();
  EXPECT_TRUE(CInstalledFontCatalog::Get(true)->IsEmpty());
  std::map<std::string, std::shared_ptr<CFontCatalogItem>> items = ItemsByName();
  EXPECT_TRUE(items.count("Visible Face"));
  EXPECT_TRUE(items.count("DejaVu Sans"));
  EXPECT_TRUE(items.count("Arial Unicode MS"));  // over DejaVu Sans
  EXPECT_FALSE(items.count(".Hidden Face"));
  EXPECT_EQ(items.size(), 3u);
}

TEST_F(InstalledFontCatalog, FindFace) {
  std::map<std::string, std::shared_ptr<CFontCatalogItem>> items = ItemsByName();
  // The reference is into an item that the map keeps alive, so the map has to outlast it.
  CFontCatalogItem& arial = *items.at("Arial");
  auto wanted = [](const wchar_t* postScriptName) {
    std::shared_ptr<CFontFace> face = CFontFace::Create();
    face->SetPostScriptName(postScriptName);
    return face;
  };
  // Turns a null answer into "(none)", so that finding no face can be compared like a name.
  auto found = [&](CFontCatalogItem& item, const FaceQuery& query, const wchar_t* name) {
    std::shared_ptr<CFontFace> face = item.FindFace(query, wanted(name));
    return face ? face->GetPostScriptName() : L"(none)";
  };
  FaceQuery regular;
  FaceQuery bold;
  bold.bold = 1;
  FaceQuery cjk;
  cjk.text = L"\u4e2d";
  EXPECT_EQ(found(arial, regular, L"Arial-BoldMT"), L"Arial-BoldMT");  // the name wins over the style
  EXPECT_EQ(found(arial, cjk, L"Arial-BoldMT"), L"Arial-BoldMT");      // whatever it covers
  // "Verdana" names no face of this family, so from here the style and the text of the query
  // decide.
  EXPECT_EQ(found(arial, bold, L"Verdana"), L"Arial-BoldMT");
  EXPECT_EQ(found(arial, regular, L"Verdana"), L"ArialMT");
  EXPECT_EQ(found(arial, cjk, L"Verdana"), L"(none)");
  // "Arial-Italic" shares all its 12 characters with "Arial-ItalicMT" but only "Arial" with
  // "ArialMT", so the italic face wins although the query asks for no italic.
  EXPECT_EQ(found(arial, regular, L"Arial-Italic"), L"Arial-ItalicMT");  // the longest overlap
  EXPECT_EQ(found(*items.at("AR PL UMing TW"), cjk, L"Verdana"), L"UMingTW");
  FaceQuery italic;
  italic.italic = 1;
  // A style the family cannot give ends in null; the upright face is not offered in its place.
  EXPECT_EQ(found(*items.at("DejaVu Sans"), italic, L"Verdana"), L"(none)");
}

// Families and their faces' PostScript names, as a use sees them.
std::map<std::string, std::set<std::string>> CatalogueContents() {
  // Holds copied strings and no items, so a snapshot can still be compared after a Release.
  std::map<std::string, std::set<std::string>> contents;
  for (const auto& [name, item] : ItemsByName()) contents[name] = FacesOf(*item);
  return contents;
}

TEST_F(InstalledFontCatalog, ABuildAheadGivesTheCatalogueOfABuildOnTheCallersThread) {
  const std::map<std::string, std::set<std::string>> expected = CatalogueContents();
  ASSERT_GT(expected.size(), 15u);
  // Uses at once from several threads, the build ahead still running or
  // not yet started, each see the whole catalogue.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    CInstalledFontCatalog::Get(true)->Release();
    ASSERT_TRUE(CInstalledFontCatalog::Get(true)->IsEmpty());
    CInstalledFontCatalog::Get(true)->BuildAhead();
    CInstalledFontCatalog::Get(true)->BuildAhead();  // one build
    // All four slots exist before the first thread starts. Each thread writes its own slot, so no
    // lock is needed, and the vector must not grow while they run.
    std::vector<std::map<std::string, std::set<std::string>>> seen(4);
    std::vector<std::thread> users;
    for (auto& contents : seen) users.emplace_back([&contents] { contents = CatalogueContents(); });
    // The slots may be read only after every join; the comparisons therefore happen on this
    // thread.
    for (std::thread& user : users) user.join();
    for (const auto& contents : seen) EXPECT_EQ(contents, expected);
  }
  // A full catalogue starts nothing.
  CInstalledFontCatalog::Get(true)->BuildAhead();
  EXPECT_EQ(CatalogueContents(), expected);
}

TEST_F(InstalledFontCatalog, ReleaseWaitsForABuildAheadAndTheNextUseBuildsAgain) {
  const size_t families = CatalogueContents().size();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    CInstalledFontCatalog::Get(true)->Release();
    CInstalledFontCatalog::Get(true)->BuildAhead();
    // The stop empties the catalogue: no build ahead fills it afterwards.
    CInstalledFontCatalog::Get(true)->Release();
    // Gives a build that outlived the Release time to show itself by filling the catalogue;
    // without the pause the next check could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(CInstalledFontCatalog::Get(true)->IsEmpty());
    EXPECT_EQ(CatalogueContents().size(), families);
  }
}

TEST_F(InstalledFontCatalog, MatchHelpers) {
  auto font = [](uint32_t type, const wchar_t* ps, const wchar_t* face, const wchar_t* family) {
    std::shared_ptr<CFontFace> f = CFontFace::Create();
    f->SetFontType(type);
    f->SetPostScriptName(ps);
    f->SetFaceName(face);
    f->SetFamilyName(family);
    return f;
  };
  EXPECT_EQ(FormatMask(font(2, L"", L"", L""), true), 2u);
  EXPECT_EQ(FormatMask(font(5, L"", L"", L""), false), 2u);
  EXPECT_EQ(FormatMask(font(4, L"", L"", L""), true), 4u);
  EXPECT_EQ(FormatMask(font(4, L"", L"", L""), false), 2u);
  // Type 0 allows both outline kinds, 2 | 4 = 6, but only with the flag set. Without it each type
  // tried here falls to 2, and a null font gives 0.
  EXPECT_EQ(FormatMask(font(0, L"", L"", L""), true), 6u);
  EXPECT_EQ(FormatMask(font(0, L"", L"", L""), false), 2u);
  EXPECT_EQ(FormatMask(nullptr, true), 0u);

  EXPECT_EQ(GetMatchPostScriptName(font(0, L"ABCDEF+Arial-BoldMT", L"x", L"")), L"Arial-BoldMT");
  EXPECT_EQ(GetMatchPostScriptName(font(0, L"", L"ABCDEF+Face", L"")), L"Face");
  EXPECT_EQ(GetMatchPostScriptName(font(3, L"Arial", L"Arial", L"")), L"");
  // A style suffix on the face name makes that name the source, "Times-BoldItalic" giving "Times",
  // and the family name is passed over. The plain "Face" further down has no suffix, and there the
  // family name answers, without its subset tag.
  EXPECT_EQ(GetMatchFamilyName(font(0, L"", L"Times-BoldItalic", L"Whatever")), L"Times");
  EXPECT_EQ(GetMatchFamilyName(font(0, L"", L"ABCDEF+Symbol", L"")), L"Symbol");
  // Only "-Roman" goes; the style after the comma stays part of the answer.
  EXPECT_EQ(GetMatchFamilyName(font(0, L"", L"Times-Roman,Bold", L"")), L"Times,Bold");
  EXPECT_EQ(GetMatchFamilyName(font(0, L"", L"Face", L"ABCDEF+Family")), L"Family");
  EXPECT_EQ(GetMatchFamilyName(font(0, L"", L"ABCDEF+Face", L"")), L"Face");
  EXPECT_EQ(GetMatchFamilyName(nullptr), L"");
}

}  // namespace
