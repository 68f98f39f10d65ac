// The CFF embedder's subsets of a name-keyed program (NimbusSans) and of a
// CID-keyed one in a collection (Noto Sans CJK), decompiled by fontTools:
// no subroutine calls, the source's outlines, CIDs and font matrix, counts
// in step; CIDs that follow the program's charset.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "fonts/cff/cff_font.h"
#include "fonts/embed/cff_font_embedder.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/fonts/embed/embed_fixture.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

using embedtest::EmbeddingPage;

class CffEmbedding : public ::testing::Test {
 protected:
  // The installed fonts outlive a single test, so TearDown goes back to the pinned ones and later
  // tests do not find Noto.
  void SetUp() override { embedtest::InstallFontsWithNoto(); }
  void TearDown() override { embedtest::InstallPinnedFontsOnly(); }

  // Runs the fontTools check of a subset against the source face.
  std::string Check(const std::vector<uint8_t>& subset, const std::string& source, CCffFontEmbedder* embedder,
                    const std::vector<std::pair<uint32_t, uint32_t>>& pairs, size_t count) {
    // Every subset goes to the same path with different bytes, so the same command line can have
    // different answers and the tool is run uncached.
    const std::string path = vantrel::testing::ScratchDir() + "/subset.cff";
    vantrel::testing::WriteFileBytes(path, subset.data(), subset.size());
    std::string list;
    // Each pair is the glyph in the subset, then the glyph in the source: {0, 0} and {1, 1591}
    // become "0:0,1:1591,".
    for (const auto& [added, old] : pairs) list += std::to_string(added) + ":" + std::to_string(old) + ",";
    // The face index tells the script which member of a collection the embedder took its outlines
    // from.
    FT_Face face = embedder->GetSourceFont()->GetFontFile()->GetFace();
    return vantrel::testing::RunToolUncached({"env", "/usr/bin/python3",
                                              vantrel::testing::SourcePath("tests/fonts/embed/subset_check.py"),
                                              "cff", path, source, std::to_string(face->face_index), list,
                                              std::to_string(count)})
        .output;
  }
};

TEST_F(CffEmbedding, NameKeyedSubsetKeepsEveryGlyphIndex) {
  EmbeddingPage page;
  ASSERT_TRUE(page.Start("NimbusSans-Regular", false));
  auto* embedder = dynamic_cast<CCffFontEmbedder*>(page.Embedder());
  ASSERT_NE(embedder, nullptr);
  ASSERT_TRUE(page.Embed(L"Nimbus Ωμ fi"));
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (const CEmbeddedChar& record : embedder->GetCharacters()) {
    // A name-keyed program has no CIDs of its own, so the glyph index serves as the CID, and the
    // pairs map each glyph to itself.
    EXPECT_EQ(record.cid, record.glyph);
    pairs.emplace_back(record.glyph, record.glyph);
  }
  // The expected count is that of the whole program, not of the few glyphs used: dropping the
  // unused ones would shift the indices already used as CIDs.
  const std::string output = Check(embedder->SubsetNameKeyed(), sysfonts_test::PinnedPath("NimbusSans-Regular.otf"),
                                   embedder, pairs, embedder->GetCffFont()->charStringsIndex.count);
  // The line breaks make "ok" a line of its own, so the same letters inside an error message do
  // not pass.
  EXPECT_NE(output.find("\nok\n"), std::string::npos) << output;
}

TEST_F(CffEmbedding, CidKeyedSubsetUsesTheCharsetsCids) {
  EmbeddingPage page;
  ASSERT_TRUE(page.Start("Noto Sans CJK JP", false));
  auto* embedder = dynamic_cast<CCffFontEmbedder*>(page.Embedder());
  ASSERT_NE(embedder, nullptr);
  ASSERT_TRUE(page.Embed(L"日本語テキスト"));
  ASSERT_TRUE(page.Embed(L"漢字テスト"));  // a second embedding keeps CIDs
  auto* font = const_cast<cff::CCffFont*>(embedder->GetCffFont());
  std::set<uint32_t> cids;
  for (const CEmbeddedChar& record : embedder->GetCharacters()) {
    EXPECT_EQ(record.cid, font->GlyphCid(record.glyph));
    // CID 0 is the missing-glyph entry; getting it would mean that the font lacks the character.
    EXPECT_NE(record.cid, 0u);
    cids.insert(record.cid);
  }
  // The CID-keyed subset numbers the kept glyphs by CID after glyph 0.
  std::vector<std::pair<uint32_t, uint32_t>> pairs = {{0, 0}};
  // The set gives the CIDs in ascending order and without the repeats between the two texts. The
  // size is taken before the pair is added, so the lowest CID gets new glyph 1, the next one 2.
  for (uint32_t cid : cids) pairs.emplace_back(pairs.size(), static_cast<uint32_t>(font->CidGlyph(cid)));
  // The expected count includes glyph 0. The two texts have nine different characters, which makes
  // ten if each has its own glyph.
  const std::string output = Check(embedder->SubsetCidKeyed(), embedtest::kNotoCjkPath, embedder, pairs, pairs.size());
  EXPECT_NE(output.find("\nok\n"), std::string::npos) << output;

  // The FontFile3 is one stream, rewritten in place.
  CPdfiumDictionary* descriptor =
      embedder->GetFontDictionary()->GetArrayFor("DescendantFonts")->GetDictAt(0)->GetDictFor("FontDescriptor");
  CPdfiumStream* program = descriptor->GetStreamFor("FontFile3");
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->GetDict()->GetNameFor("Subtype"), "CIDFontType0C");
  const std::string path = page.Save("noto-two-embeddings.pdf");
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", path, "-"}).output;
  // The first text must still be readable after the second embedding rewrote the program, which
  // holds only if the CIDs already handed out did not change.
  EXPECT_NE(text.find("日本語テキスト"), std::string::npos) << text;
  EXPECT_NE(text.find("漢字テスト"), std::string::npos) << text;
  EXPECT_TRUE(embedtest::EveryBoxInked(path));
}

// Every round starts a new page with the same font, so only the tag can differ in its name. The
// name has its tag as soon as the page has started, before any text is embedded.
TEST_F(CffEmbedding, SubsetTagsComeFromTheRandomSource) {
  std::set<std::string> tags;
  for (int i = 0; i < 6; ++i) {
    EmbeddingPage page;
    ASSERT_TRUE(page.Start("Noto Sans CJK JP", false));
    const std::string name = page.Embedder()->GetFontDictionary()->GetNameFor("BaseFont").ToStdString();
    // Six letters, the plus sign and at least one character of the font's name; this also guards
    // the index and the range used below.
    ASSERT_GT(name.size(), 7u);
    EXPECT_EQ(name[6], '+');
    EXPECT_TRUE(std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; })) << name;
    tags.insert(name.substr(0, 6));
  }
  // Only two different tags among six are required, since single repeats are possible with random
  // letters. With 26^6, about 309 million, tags to draw from, six equal ones point to a fixed tag.
  EXPECT_GT(tags.size(), 1u);
}

}  // namespace
