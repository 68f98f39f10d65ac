// Matching names against the installed (pinned) fonts: single-face
// matching, the platform font mapper's answers and substitution records,
// and every installed PostScript name against fc-match under a
// configuration of the pinned files.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <fstream>

#include "fonts/system/wide_text.h"
#include "fonts/font_face.h"
#include "fonts/font_mapper.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/single_face_matching.h"
#include "platform/pdf/font/pdfium_font_manager.h"
#include "platform/pdf/font/pdfium_subst_font.h"
#include "platform/sysfonts/font_lookup.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// A request as the font mapper makes it for a base font name.
std::shared_ptr<CFontFace> Request(const std::string& name, uint32_t type = 0, bool bold = false,
                                   bool italic = false) {
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  const std::wstring w = WideFromUtf8(name);
  face->SetBold(bold);
  face->SetItalic(italic);
  face->SetFullName(w);
  face->SetFamilyName(w);
  face->SetFaceName(w);
  face->SetFontType(type);
  face->SetPostScriptName(w);
  return face;
}

std::string Matched(const std::shared_ptr<IFontInfo>& found) {
  return found ? Utf8FromWide(found->GetPostScriptName()) : "(none)";
}

// The PostScript name of the face in a FreeType face handle's file.
std::string FaceName(FT_Face face) {
  if (!face) return "(none)";
  const char* name = FT_Get_Postscript_Name(face);
  return name ? name : "";
}

class FontMatching : public ::testing::Test {
 protected:
  void SetUp() override { CFontMapper::Release(); }
  void TearDown() override {
    sysfonts_test::InstallPinnedFonts();
    CFontMapper::Release();
  }
};

TEST_F(FontMatching, NamesFindTheirFaces) {
  const struct {
    const char* name;
    uint32_t type;
    bool bold;
    const char* face;      // the matched description's PostScript name
    const char* program;   // the face its program opens
  } cases[] = {
      {"Helvetica-Bold", 0, true, "Helvetica-Bold", "NimbusSans-Bold"},
      {"Helvetica", 0, false, "Helvetica", "NimbusSans-Regular"},
      {"ArialMT", 2, false, "ArialMT", "LiberationSans"},
      {"Arial,Bold", 2, true, "Arial-BoldMT", "LiberationSans-Bold"},
      {"TimesNewRomanPS-BoldItalicMT", 2, true, "TimesNewRomanPS-BoldItalicMT", "LiberationSerif-BoldItalic"},
      {"Times-Roman", 0, false, "Times-Roman", "NimbusRoman-Regular"},
      {"ABCDEF+LiberationSerif", 2, false, "LiberationSerif", "LiberationSerif"},
      {"DejaVuSans-Bold", 2, true, "DejaVuSans-Bold", "DejaVuSans-Bold"},
      {"UMingTW", 5, false, "UMingTW", "UMingTW"},
      {"STSong-Light", 4, false, "(none)", "(none)"},
      {"Xyzzy-Regular", 0, false, "(none)", "(none)"},
  };
  for (const auto& c : cases) {
    std::shared_ptr<IFontInfo> found = MatchFontForPdfFont(Request(c.name, c.type, c.bold), 1, 1);
    EXPECT_EQ(Matched(found), c.face) << c.name;
    if (found) {
      EXPECT_EQ(FaceName(static_cast<FT_Face>(found->GetFaceHandle())), c.program) << c.name;
    }
  }
}

TEST_F(FontMatching, InstalledNamesAreFcMatchs) {
  const std::string dir = vantrel::testing::ScratchDir() + "/fontconfig";
  std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/fonts'").c_str());
  for (const std::string& path : sysfonts_test::PinnedPaths()) {
    std::system(("ln -s '" + path + "' '" + dir + "/fonts/'").c_str());
  }
  std::ofstream(dir + "/fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << dir << "/fonts</dir><cachedir>"
                                     << dir << "/cache</cachedir></fontconfig>\n";
  for (const std::string& name : sysfonts::ListPostScriptNames()) {
    vantrel::testing::ToolResult fc = vantrel::testing::RunToolUncached(
        {"env", "FONTCONFIG_FILE=" + dir + "/fonts.conf", "fc-match", "-f", "%{postscriptname}", ":postscriptname=" + name});
    ASSERT_EQ(fc.exitCode, 0);
    EXPECT_EQ(Matched(MatchFontForPdfFont(Request(name), 1, 1)), fc.output) << name;
  }
}

TEST_F(FontMatching, SimilarNamesAndSearchFamilies) {
  // The family is the most similar one; within it a face whose name the
  // wanted name holds goes before the face of the wanted style.
  EXPECT_EQ(Matched(MatchSimilarFont(Request("LiberationSansNarrow-Bold", 2, true), 1, 1, 0.25f)), "LiberationSans");
  EXPECT_EQ(Matched(MatchSimilarFont(Request("Liberation Serif Narrow", 2, true), 1, 1, 0.25f)),
            "LiberationSerif-Bold");
  EXPECT_EQ(Matched(MatchSimilarFont(Request("Qwertz"), 1, 1, 0.25f)), "(none)");
  EXPECT_EQ(GetSearchFamilyName(Request("ABCDEF+Helvetica-BoldOblique"), false), L"Helvetica");
  EXPECT_EQ(GetSearchFamilyName(Request("Arial-Helvetica"), false), L"Arial-Helvetica");
  EXPECT_EQ(GetSearchFamilyName(Request("Arial-Helvetica"), true), L"Helvetica");
  std::shared_ptr<CFontFace> plain = Request("Verdana");
  plain->SetFamilyName(L"Verdana Family");
  EXPECT_EQ(GetSearchFamilyName(plain, true), L"Verdana Family");
  EXPECT_EQ(GetSearchFamilyName(nullptr, true), L"");
  EXPECT_EQ(MatchFontForPdfFont(nullptr, 1, 1), nullptr);
}

// The mapper installed in the running platform's font manager for a test.
class FontMapperTest : public FontMatching {
 protected:
  void SetUp() override {
    FontMatching::SetUp();
    manager_ = CPdfiumFontManager::Get();
    ASSERT_NE(manager_, nullptr);
    mapper_ = CFontMapper::Create();
    manager_->SetExternalMapper(mapper_.get());
  }
  void TearDown() override {
    manager_->SetExternalMapper(nullptr);
    mapper_.reset();
    FontMatching::TearDown();
  }

  FT_Face Find(const char* name, int32_t trueType, uint32_t flags, CPdfiumSubstFont* subst, uint16_t codePage = 0) {
    return mapper_->FindSubstFont(CPdfiumByteString(name), trueType, flags, 0, 0, codePage, subst);
  }

  CPdfiumFontManager* manager_ = nullptr;
  std::shared_ptr<CFontMapper> mapper_;
};

TEST_F(FontMapperTest, SymbolAndDingbatsAreTheBuiltInPrograms) {
  CPdfiumSubstFont subst;
  FT_Face symbol = Find("Symbol", 0, 0, &subst);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(subst.family, "Chrome Symbol");
  EXPECT_EQ(subst.charset, 2);
  EXPECT_TRUE(subst.flags & 0x80);
  EXPECT_EQ(Find("Symbol", 0, 0, nullptr), symbol);  // loaded once

  // A TrueType Symbol goes to the installed fonts, whose Symbol has CFF
  // outlines: no answer, and the platform substitutes on its own.
  CPdfiumSubstFont installed;
  EXPECT_EQ(Find("Symbol", 1, 0, &installed), nullptr);
  EXPECT_EQ(installed.family, "");

  for (int32_t trueType : {0, 1}) {
    CPdfiumSubstFont dingbats;
    FT_Face face = Find("ZapfDingbats", trueType, 0, &dingbats);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(dingbats.family, "Chrome Dingbats");
    EXPECT_EQ(dingbats.charset, 2);
  }
  EXPECT_NE(Find("symbol", 0, 0, nullptr), symbol);  // names compare exactly
  CPdfiumSubstFont bold;
  FT_Face symbolBold = Find("Symbol,Bold", 0, 0, &bold);
  EXPECT_NE(symbolBold, symbol);
  EXPECT_EQ(FaceName(symbolBold), "StandardSymbolsPS");
  EXPECT_EQ(bold.weight, 700);
}

TEST_F(FontMapperTest, MatchesAddNoStyleThatWasNotAskedFor) {
  CPdfiumSubstFont record;
  // A bold request (by its suffix) whose family has only a regular face:
  // accepted, and the platform emboldens it.
  EXPECT_EQ(FaceName(Find("DejaVuSansMono,Bold", 1, 0, &record)), "DejaVuSansMono");
  EXPECT_EQ(record.weight, 700);
  EXPECT_EQ(record.italicAngle, 0);
  EXPECT_EQ(record.family, "DejaVu Sans Mono");
  EXPECT_EQ(record.charset, 1);
  EXPECT_TRUE(record.flags & 0x80);

  // The PostScript name asked for: accepted whatever its style.
  CPdfiumSubstFont exact;
  EXPECT_EQ(FaceName(Find("DejaVuSans-Bold", 1, 0, &exact, 932)), "DejaVuSans-Bold");
  EXPECT_EQ(exact.weight, 0);
  EXPECT_EQ(exact.charset, 128);

  CPdfiumSubstFont italic;
  EXPECT_EQ(FaceName(Find("DejaVuSans", 1, 0x40, &italic, 65001)), "DejaVuSans");
  EXPECT_EQ(italic.italicAngle, -15);
  EXPECT_EQ(italic.charset, 1);

  // A plain family whose only installed face is bold: refused, the record untouched.
  sysfonts_test::InstallPinnedSubset({"DejaVuSans-Bold.ttf"});
  CFontMapper::Release();
  CPdfiumSubstFont untouched;
  untouched.family = "before";
  EXPECT_EQ(Find("DejaVuSans", 1, 0, &untouched), nullptr);
  EXPECT_EQ(untouched.family, "before");
  EXPECT_EQ(untouched.flags, 0u);
  EXPECT_EQ(Find("Xyzzy", 1, 0, &untouched), nullptr);
}

TEST_F(FontMapperTest, ThePlatformDrawsNonEmbeddedFontsWithTheMappersFaces) {
  std::unique_ptr<CPdfiumFontFile> file = manager_->FindSubstFont(CPdfiumByteString("Arial,Italic"), true, 0, 0, 0, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(FaceName(file->GetFace()), "LiberationSans-Italic");
  ASSERT_NE(file->GetSubstFont(), nullptr);
  EXPECT_TRUE(file->GetSubstFont()->flags & CPdfiumSubstFont::kFlagExternalMapper);
  // Released by the catalogue, the face lives on in the font file.
  CFontMapper::Release();
  EXPECT_EQ(FaceName(file->GetFace()), "LiberationSans-Italic");
  EXPECT_GT(file->GetGlyphWidth(file->GlyphFromCharMap(PdfiumCharMap::kUnicode, 'A')), 0);
}

}  // namespace
