// Embedding the same text again and then text with new characters, on a
// TrueType face and on name-keyed and CID-keyed CFF programs: a repeat
// writes the program it wrote before, new characters give a program that
// holds them (the saved page reads back and every glyph is inked) and the
// font loaded from it answers for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/cff/cff_font.h"
#include "fonts/embed/cff_font_embedder.h"
#include "fonts/embed/font_embedder.h"
#include "fonts/system/wide_text.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/fonts/embed/embed_fixture.h"
#include "tests/support/oracle.h"

namespace {

using embedtest::EmbeddingPage;

struct RepeatCase {
  const char* font;
  const char* programKey;  // the descriptor's font file entry
  const wchar_t* first;
  const wchar_t* second;   // holds characters the first has not
};

class RepeatedEmbedding : public ::testing::TestWithParam<RepeatCase> {
 protected:
  void SetUp() override { embedtest::InstallFontsWithNoto(); }
  void TearDown() override { embedtest::InstallPinnedFontsOnly(); }
};

std::vector<uint8_t> ProgramBytes(CFontEmbedder* embedder, const char* key) {
  CPdfiumDictionary* descriptor =
      embedder->GetFontDictionary()->GetArrayFor("DescendantFonts")->GetDictAt(0)->GetDictFor("FontDescriptor");
  CPdfiumStream* stream = descriptor ? descriptor->GetStreamFor(key) : nullptr;
  std::vector<uint8_t> data;
  if (stream) stream->GetDecodedData(64 << 20, &data);
  return data;
}

std::vector<int32_t> Cids(CFontEmbedder* embedder, const wchar_t* text) {
  std::vector<int32_t> cids;
  for (const wchar_t* c = text; *c; ++c) cids.push_back(embedder->GetCid(static_cast<uint32_t>(*c)));
  return cids;
}

TEST_P(RepeatedEmbedding, RepeatKeepsTheProgramAndNewCharactersExtendIt) {
  const RepeatCase& c = GetParam();
  EmbeddingPage page;
  ASSERT_TRUE(page.Start(c.font, false));
  CFontEmbedder* embedder = page.Embedder();
  ASSERT_TRUE(page.Embed(c.first));
  const std::vector<uint8_t> first = ProgramBytes(embedder, c.programKey);
  const std::vector<int32_t> firstCids = Cids(embedder, c.first);
  ASSERT_FALSE(first.empty());

  ASSERT_TRUE(page.Embed(c.first));
  EXPECT_EQ(ProgramBytes(embedder, c.programKey), first);
  EXPECT_EQ(Cids(embedder, c.first), firstCids);

  ASSERT_TRUE(page.Embed(c.second));
  const std::vector<uint8_t> grown = ProgramBytes(embedder, c.programKey);
  EXPECT_NE(grown, first);
  EXPECT_EQ(Cids(embedder, c.first), firstCids);
  if (auto* cff = dynamic_cast<CCffFontEmbedder*>(embedder)) {
    // The bytes written are those of a subset made now for all records.
    const bool cidKeyed = const_cast<cff::CCffFont*>(cff->GetCffFont())->IsCidKeyed();
    EXPECT_EQ(grown, cidKeyed ? cff->SubsetCidKeyed() : cff->SubsetNameKeyed());
  }
  ASSERT_TRUE(page.Embed(c.second));
  EXPECT_EQ(ProgramBytes(embedder, c.programKey), grown);

  std::string name;
  for (const char* p = c.font; *p; ++p) {
    if (isalnum(static_cast<unsigned char>(*p))) name += *p;
  }
  const std::string path = page.Save("repeat-" + name + ".pdf");
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  std::string text = vantrel::testing::RunToolUncached({"pdftotext", path, "-"}).output;
  text.erase(std::remove_if(text.begin(), text.end(), [](char ch) { return ch == '\n' || ch == '\f' || ch == ' '; }),
             text.end());
  std::string expected = Utf8FromWide(std::wstring(c.first) + c.first + c.second + c.second);
  expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  EXPECT_TRUE(embedtest::EveryBoxInked(path)) << path;
}

// The platform font loaded at the first embedding answers for the
// characters a later embedding adds: their widths as the program gives
// them (not the default width), their Unicode and a glyph of the grown
// subset, and the first characters keep theirs.
TEST_P(RepeatedEmbedding, LoadedFontCoversCharactersAddedLater) {
  const RepeatCase& c = GetParam();
  EmbeddingPage page;
  ASSERT_TRUE(page.Start(c.font, false));
  CFontEmbedder* embedder = page.Embedder();
  ASSERT_TRUE(page.Embed(c.first));
  CPdfiumFont* loaded = embedder->GetEmbeddedFont();
  ASSERT_NE(loaded, nullptr);
  ASSERT_TRUE(page.Embed(c.second));
  EXPECT_EQ(embedder->GetEmbeddedFont(), loaded);
  for (const CEmbeddedChar& record : embedder->GetCharacters()) {
    if (record.unicode == ' ') continue;
    SCOPED_TRACE(record.unicode);
    EXPECT_EQ(loaded->GetCharWidthF(record.cid), static_cast<int>(record.width));
    EXPECT_EQ(loaded->UnicodeFromCharCode(record.cid).ToStdWString(),
              std::wstring(1, static_cast<wchar_t>(record.unicode)));
    EXPECT_NE(loaded->GlyphFromCharCode(record.cid), 0u);
    EXPECT_EQ(loaded->CharCodeFromUnicode(static_cast<wchar_t>(record.unicode)), record.cid);
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, RepeatedEmbedding,
                         ::testing::Values(RepeatCase{"DejaVuSans", "FontFile2", L"Hello", L"World Ωμ"},
                                           RepeatCase{"NimbusSans-Regular", "FontFile3", L"Nimbus", L"Sans fi"},
                                           RepeatCase{"Noto Sans CJK JP", "FontFile3", L"日本語", L"テキスト"}),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) {
                           std::string name;
                           for (const char* p = info.param.font; *p; ++p) {
                             if (isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

}  // namespace
