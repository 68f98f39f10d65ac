// Text embedded with installed fonts, saved and read back by the Debian
// tools: the TrueType embedder (FontFile2, simple and collection faces,
// composite glyphs, characters beyond the basic plane) and the CFF
// embedder (FontFile3 CIDFontType0C from name-keyed and CID-keyed
// programs), one horizontal and one vertical font.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <sstream>

#include "fonts/embed/cff_font_embedder.h"
#include "fonts/embed/true_type_font_embedder.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system/wide_text.h"
#include "fonts/system_font_resources.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/sysfonts/font_files_for_tests.h"
#include "tests/fonts/embed/embed_fixture.h"
#include "tests/fonts/font_fixture.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using embedtest::EmbeddingPage;
using vantrel::testing::RunToolUncached;

struct EmbedCase {
  const char* font;        // installed font name
  bool vertical;
  const wchar_t* text;
  // Looked for anywhere in the pdffonts output, so it shows which embedder wrote the font.
  const char* pdffontsType;
};

class EmbeddedFont : public ::testing::TestWithParam<EmbedCase> {
 protected:
  // A fatal failure in here makes gtest skip the test body, while TearDown still runs and restores
  // the pinned set for later tests.
  void SetUp() override { embedtest::InstallFontsWithNoto(); }
  void TearDown() override { embedtest::InstallPinnedFontsOnly(); }
};

// The checks go from the outside in: file structure, font type and flags, text read back through
// the ToUnicode map, and last the drawn glyphs. Right text alone would not prove that the outlines
// are there, nor ink that the codes map back to the right characters.
TEST_P(EmbeddedFont, SavedFileChecksAndGivesTheTextBack) {
  const EmbedCase& c = GetParam();
  EmbeddingPage page;
  ASSERT_TRUE(page.Start(c.font, c.vertical));
  ASSERT_TRUE(page.Embed(c.text));
  // The suffix keeps the horizontal and vertical runs of the same font from writing to one file.
  const std::string path = page.Save(std::string(c.font) + (c.vertical ? "-v" : "") + ".pdf");
  SCOPED_TRACE(path);
  vantrel::testing::ToolResult check = RunToolUncached({"qpdf", "--check", path});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  vantrel::testing::ToolResult fonts = RunToolUncached({"pdffonts", path});
  EXPECT_NE(fonts.output.find(c.pdffontsType), std::string::npos) << fonts.output;
  // emb and uni (the TrueType embedder writes no subset tag).
  EXPECT_TRUE(std::regex_search(fonts.output, std::regex(" yes (yes|no) +yes "))) << fonts.output;
  std::string expected = Utf8FromWide(c.text);
  vantrel::testing::ToolResult text = RunToolUncached({"pdftotext", path, "-"});
  std::string got = text.output;
  // Where pdftotext breaks lines or puts spaces depends on the layout, above all in vertical text,
  // so these are removed before comparing. "Hello, World" is compared as "Hello,World". Working on
  // bytes cannot split a UTF-8 character, since its multi-byte sequences hold no ASCII values.
  got.erase(std::remove_if(got.begin(), got.end(), [](char ch) { return ch == '\n' || ch == '\f' || ch == ' '; }),
            got.end());
  expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
  EXPECT_NE(got.find(expected), std::string::npos) << text.output;
  EXPECT_TRUE(embedtest::EveryBoxInked(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, EmbeddedFont,
    ::testing::Values(EmbedCase{"DejaVuSans", false, L"Åé ΑΒΓ Жизнь \U00010300", "CID TrueType"},
                      EmbedCase{"LiberationSans", false, L"Hello, World", "CID TrueType"},
                      EmbedCase{"AR PL UMing TW", false, L"中文字體\U00020021", "CID TrueType"},
                      EmbedCase{"NimbusSans-Regular", false, L"Nimbus Ωμ", "CID Type 0C"},
                      EmbedCase{"Noto Sans CJK JP", false, L"日本語テキスト", "CID Type 0C"},
                      EmbedCase{"Noto Sans CJK JP", true, L"縦書き", "CID Type 0C"}),
    [](const ::testing::TestParamInfo<EmbedCase>& info) {
      // Test names must be unique and may not hold spaces or hyphens: "Noto Sans CJK JP" becomes
      // NotoSansCJKJP, and NotoSansCJKJPVertical for the vertical run.
      std::string name;
      for (const char* p = info.param.font; *p; ++p) {
        // isalnum is undefined for negative values, hence the cast.
        if (isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name + (info.param.vertical ? "Vertical" : "");
    });

}  // namespace
