// The TrueType subsetter and its cmap on installed fonts: glyphs numbered
// by first use with composites followed, the tables checked by fontTools
// (directory, checksums, loca/glyf/hmtx/maxp, outlines, the glyf closure)
// and loaded by FreeType; the cmap segments; the embedder's FontFile2 as
// text grows.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sstream>

#include "fonts/embed/true_type_font_embedder.h"
#include "fonts/embed/true_type_subsetter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/fonts/embed/embed_fixture.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using embedtest::EmbeddingPage;

uint32_t Get16(const std::vector<uint8_t>& b, size_t at) { return at + 2 <= b.size() ? b[at] << 8 | b[at + 1] : 0; }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) { return Get16(b, at) << 16 | Get16(b, at + 2); }

// The offset and length of a table of a font; {0, 0} when absent.
std::pair<size_t, size_t> Table(const std::vector<uint8_t>& font, const char* tag) {
  const uint32_t wanted = static_cast<uint32_t>(tag[0]) << 24 | tag[1] << 16 | tag[2] << 8 | tag[3];
  for (uint32_t i = 0; i < Get16(font, 4); ++i) {
    if (Get32(font, 12 + 16 * i) == wanted) return {Get32(font, 12 + 16 * i + 8), Get32(font, 12 + 16 * i + 12)};
  }
  return {0, 0};
}

std::string Join(const std::vector<uint32_t>& values) {
  std::string text;
  for (uint32_t v : values) text += std::to_string(v) + ",";
  return text;
}

// The pinned file of an installed font of the tests.
std::string FontPath(const std::string& font) {
  if (font == "DejaVuSans") return sysfonts_test::PinnedPath("DejaVuSans.ttf");
  if (font == "LiberationSans") return sysfonts_test::PinnedPath("LiberationSans-Regular.ttf");
  return sysfonts_test::PinnedPath("uming.ttc");
}

struct Subset {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> requested;  // source glyphs asked for
  std::vector<uint32_t> kept;       // source glyph of each subset glyph
  std::vector<uint16_t> indices;    // AddGlyph's answers
};

// Subsets the source font of the page for the glyphs of the text.
Subset MakeSubset(EmbeddingPage& page, const std::wstring& text) {
  Subset subset;
  page.Embedder()->AddCharacters(CPdfiumWideString(text));
  CTrueTypeSubsetter subsetter(page.Source()->GetFontFile());
  EXPECT_TRUE(subsetter.Open());
  for (const CEmbeddedChar& record : page.Embedder()->GetCharacters()) {
    subset.requested.push_back(record.glyph);
    subset.indices.push_back(subsetter.AddGlyph(record.glyph, record.unicode));
  }
  EXPECT_TRUE(subsetter.Write(&subset.bytes));
  for (uint32_t i = 0; i < subsetter.GetGlyphCount(); ++i) subset.kept.push_back(subsetter.GetSourceGlyph(i));
  return subset;
}

struct SubsetCase {
  const char* font;
  const wchar_t* text;
  size_t tables;  // tables of the subset
};

class TrueTypeSubset : public ::testing::TestWithParam<SubsetCase> {};

TEST_P(TrueTypeSubset, FontToolsAndFreeTypeAcceptTheSubset) {
  EmbeddingPage page;
  ASSERT_TRUE(page.Start(GetParam().font, false));
  Subset subset = MakeSubset(page, GetParam().text);
  ASSERT_FALSE(subset.bytes.empty());
  FT_Face source = page.Source()->GetFontFile()->GetFace();
  const std::string path = vantrel::testing::ScratchDir() + "/subset.ttf";
  vantrel::testing::WriteFileBytes(path, subset.bytes.data(), subset.bytes.size());

  vantrel::testing::ToolResult check = vantrel::testing::RunToolUncached(
      {"env", "/usr/bin/python3", vantrel::testing::SourcePath("tests/fonts/embed/subset_check.py"), "truetype", path,
       FontPath(GetParam().font), std::to_string(source->face_index), Join(subset.requested), Join(subset.kept)});
  EXPECT_NE(check.output.find("\nok\n"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("tables " + std::to_string(GetParam().tables) + "\n"), std::string::npos)
      << check.output;
  EXPECT_NE(check.output.find("cmap 4"), std::string::npos) << check.output;

  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(library, subset.bytes.data(), static_cast<FT_Long>(subset.bytes.size()), 0, &face), 0);
  EXPECT_EQ(static_cast<size_t>(face->num_glyphs), subset.kept.size());
  for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) {
    EXPECT_EQ(FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE), 0) << glyph;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

std::wstring ManyHan(size_t count) {
  std::wstring text;
  for (wchar_t c = 0x4E00; text.size() < count; ++c) text += c;
  return text;
}

INSTANTIATE_TEST_SUITE_P(Fonts, TrueTypeSubset,
                         ::testing::Values(SubsetCase{"DejaVuSans", L"ÀÄé½ ΑΒΓ Жизнь \U00010300", 13},
                                           SubsetCase{"LiberationSans", L"Hello, World", 13},
                                           SubsetCase{"AR PL UMing TW", L"中文字體\U00020021", 10}),
                         [](const ::testing::TestParamInfo<SubsetCase>& info) {
                           std::string name;
                           for (const char* p = info.param.font; *p; ++p) {
                             if (isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

TEST(TrueTypeSubsetLoca, SubsetPastTheShortLocaReachGetsTheLongForm) {
  EmbeddingPage page;
  ASSERT_TRUE(page.Start("AR PL UMing TW", false));
  Subset subset = MakeSubset(page, ManyHan(600));
  const auto [head, headLength] = Table(subset.bytes, "head");
  const auto [glyf, glyfLength] = Table(subset.bytes, "glyf");
  ASSERT_GT(headLength, 52u);
  EXPECT_GT(glyfLength, 0x1FFFEu);
  EXPECT_EQ(Get16(subset.bytes, head + 50), 1u);  // indexToLocFormat
  const std::string path = vantrel::testing::ScratchDir() + "/long-loca.ttf";
  vantrel::testing::WriteFileBytes(path, subset.bytes.data(), subset.bytes.size());
  FT_Face source = page.Source()->GetFontFile()->GetFace();
  vantrel::testing::ToolResult check = vantrel::testing::RunToolUncached(
      {"env", "/usr/bin/python3", vantrel::testing::SourcePath("tests/fonts/embed/subset_check.py"), "truetype", path,
       FontPath("AR PL UMing TW"), std::to_string(source->face_index), Join(subset.requested), Join(subset.kept)});
  EXPECT_NE(check.output.find("\nok\n"), std::string::npos) << check.output;
}

TEST(TrueTypeSubsetNumbering, GlyphsKeepTheIndexOfTheirFirstUse) {
  EmbeddingPage page;
  ASSERT_TRUE(page.Start("DejaVuSans", false));
  CTrueTypeSubsetter subsetter(page.Source()->GetFontFile());
  ASSERT_TRUE(subsetter.Open());
  EXPECT_EQ(subsetter.AddGlyph(36, 'A'), 1);
  EXPECT_EQ(subsetter.AddGlyph(72, 'e'), 2);
  EXPECT_EQ(subsetter.AddGlyph(36, 'A'), 1);
  EXPECT_EQ(subsetter.AddGlyph(0, 0), 0);
  EXPECT_EQ(subsetter.AddGlyph(1u << 20, 'x'), 0);  // not in the source
  EXPECT_EQ(subsetter.GetGlyphCount(), 3u);
}

// The format 4 segments of the subset's cmap: start, end, idDelta,
// idRangeOffset.
std::vector<std::array<uint32_t, 4>> Format4Segments(const std::vector<uint8_t>& font) {
  const size_t cmap = Table(font, "cmap").first;
  std::vector<std::array<uint32_t, 4>> segments;
  for (uint32_t i = 0; i < Get16(font, cmap + 2); ++i) {
    const size_t sub = cmap + Get32(font, cmap + 4 + 8 * i + 4);
    if (Get16(font, sub) != 4) continue;
    const uint32_t count = Get16(font, sub + 6) / 2;
    const size_t ends = sub + 14, starts = ends + 2 * count + 2, deltas = starts + 2 * count,
                 offsets = deltas + 2 * count;
    for (uint32_t s = 0; s < count; ++s) {
      segments.push_back({Get16(font, starts + 2 * s), Get16(font, ends + 2 * s), Get16(font, deltas + 2 * s),
                          Get16(font, offsets + 2 * s)});
    }
    break;
  }
  return segments;
}

TEST(TrueTypeSubsetCmap, SegmentsOfTheCharactersAsked) {
  struct Case {
    const wchar_t* text;
    std::vector<std::array<uint32_t, 4>> segments;
  };
  const Case cases[] = {
      {L"ABC", {{0x41, 0x43, 0xFFC0, 0}, {0xFFFF, 0xFFFF, 1, 0}}},
      {L"AC", {{0x41, 0x41, 0xFFC0, 0}, {0x43, 0x43, 0xFFBF, 0}, {0xFFFF, 0xFFFF, 1, 0}}},
      // B then A: consecutive codes, glyphs 2 and 1 from the glyph array.
      {L"BA", {{0x41, 0x42, 0, 4}, {0xFFFF, 0xFFFF, 1, 0}}},
      // A character above U+FFFF has no format 4 entry.
      {L"A\U00010300", {{0x41, 0x41, 0xFFC0, 0}, {0xFFFF, 0xFFFF, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.text)));
    EmbeddingPage page;
    ASSERT_TRUE(page.Start("DejaVuSans", false));
    EXPECT_EQ(Format4Segments(MakeSubset(page, c.text).bytes), c.segments);
  }
  // .notdef alone: an empty cmap that keeps its directory entry.
  EmbeddingPage page;
  ASSERT_TRUE(page.Start("DejaVuSans", false));
  const std::vector<uint8_t> empty = MakeSubset(page, L"").bytes;
  EXPECT_NE(Table(empty, "cmap").first, 0u);
  EXPECT_EQ(Table(empty, "cmap").second, 0u);
}

TEST(TrueTypeSubsetCmap, SymbolMapGetsFormatSixBesideTheUnicodeFormatFour) {
  const std::string path = vantrel::testing::ScratchDir() + "/symbol.ttf";
  ASSERT_EQ(vantrel::testing::RunToolUncached({"env", "/usr/bin/python3",
                                               vantrel::testing::SourcePath("tests/fonts/embed/make_symbol_font.py"),
                                               path})
                .exitCode,
            0);
  const std::vector<uint8_t> source = vantrel::testing::ReadFileBytes(path);
  std::unique_ptr<CPdfiumFontFile> program = CPdfiumFontFile::LoadFromMemory(source.data(), source.size());
  ASSERT_NE(program, nullptr);
  CTrueTypeSubsetter subsetter(program.get());
  ASSERT_TRUE(subsetter.Open());
  EXPECT_EQ(subsetter.AddGlyph(3, 'C'), 1);
  EXPECT_EQ(subsetter.AddGlyph(1, 'A'), 2);
  std::vector<uint8_t> subset;
  ASSERT_TRUE(subsetter.Write(&subset));

  // One record per charmap of the face, in its order: (3, 0) format 6
  // mapping codes 1 .. n-1 to glyphs 1 .. n-1, (3, 1) format 4.
  const size_t cmap = Table(subset, "cmap").first;
  ASSERT_EQ(Get16(subset, cmap + 2), 2u);
  std::vector<std::array<uint32_t, 3>> records;
  for (uint32_t i = 0; i < 2; ++i) {
    const size_t at = cmap + 4 + 8 * i;
    records.push_back({Get16(subset, at), Get16(subset, at + 2), Get16(subset, cmap + Get32(subset, at + 4))});
  }
  EXPECT_EQ(records, (std::vector<std::array<uint32_t, 3>>{{3, 0, 6}, {3, 1, 4}}));
  const size_t format6 = cmap + Get32(subset, cmap + 4 + 4);
  EXPECT_EQ(Get16(subset, format6 + 2), 14u);  // length 10 + 2m
  EXPECT_EQ(Get16(subset, format6 + 6), 1u);   // firstCode
  EXPECT_EQ(Get16(subset, format6 + 8), 2u);   // entryCount m
  EXPECT_EQ(Get16(subset, format6 + 10), 1u);
  EXPECT_EQ(Get16(subset, format6 + 12), 2u);
  // Format 4: A -> 2, C -> 1.
  EXPECT_EQ(Format4Segments(subset),
            (std::vector<std::array<uint32_t, 4>>{{0x41, 0x41, 0xFFC1, 0}, {0x43, 0x43, 0xFFBE, 0}, {0xFFFF, 0xFFFF, 1, 0}}));

  const std::string written = vantrel::testing::ScratchDir() + "/symbol-subset.ttf";
  vantrel::testing::WriteFileBytes(written, subset.data(), subset.size());
  vantrel::testing::ToolResult check = vantrel::testing::RunToolUncached(
      {"env", "/usr/bin/python3", vantrel::testing::SourcePath("tests/fonts/embed/subset_check.py"), "truetype",
       written, path, "0", "3,1", "0,3,1"});
  EXPECT_NE(check.output.find("cmap 4 6\n"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("\nok\n"), std::string::npos) << check.output;
}

TEST(TrueTypeEmbedding, SecondEmbeddingKeepsCidsAndRewritesTheSameProgram) {
  EmbeddingPage page;
  ASSERT_TRUE(page.Start("DejaVuSans", false));
  ASSERT_TRUE(page.Embed(L"ABA"));
  CFontEmbedder* embedder = page.Embedder();
  EXPECT_EQ(embedder->GetCharacters().size(), 2u);
  const int32_t a = embedder->GetCid('A'), b = embedder->GetCid('B');
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  CPdfiumDictionary* descriptor = embedder->GetFontDictionary()
                                      ->GetArrayFor("DescendantFonts")
                                      ->GetDictAt(0)
                                      ->GetDictFor("FontDescriptor");
  CPdfiumStream* program = descriptor->GetStreamFor("FontFile2");
  ASSERT_NE(program, nullptr);
  const uint32_t objNum = program->GetObjNum();
  const int32_t firstSize = program->GetDict()->GetIntegerFor("Length1");

  ASSERT_TRUE(page.Embed(L"BC"));
  EXPECT_EQ(embedder->GetCid('A'), a);
  EXPECT_EQ(embedder->GetCid('B'), b);
  EXPECT_EQ(embedder->GetCid('C'), 3);
  EXPECT_EQ(embedder->GetCid('D'), -1);
  CPdfiumStream* again = descriptor->GetStreamFor("FontFile2");
  EXPECT_EQ(again, program);
  EXPECT_EQ(again->GetObjNum(), objNum);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(again->GetDecodedData(16u << 20, &bytes));
  EXPECT_GT(static_cast<int32_t>(bytes.size()), firstSize);
  EXPECT_EQ(again->GetDict()->GetIntegerFor("Length1"), static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(again->GetDict()->GetIntegerFor("Length"), static_cast<int32_t>(bytes.size()));

  const std::string path = page.Save("grown.pdf");
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  std::string text = vantrel::testing::RunToolUncached({"pdftotext", path, "-"}).output;
  EXPECT_NE(text.find("ABA"), std::string::npos) << text;
  EXPECT_NE(text.find("BC"), std::string::npos) << text;
  EXPECT_TRUE(embedtest::EveryBoxInked(path));
}

}  // namespace
