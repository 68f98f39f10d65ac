// The steps every font embedder shares: records in order of first use,
// CIDs, W and DW, and the ToUnicode CMap and stream; the glyph lookup by
// Unicode on real and made-up faces.

#include <gtest/gtest.h>

#include "fonts/embed/font_embedder.h"
#include "fonts/embed/unicode_glyph.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_to_unicode_map.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/fonts/font_fixture.h"
#include "tests/fonts/test_embedder.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using fonttest::TestEmbedder;

// Gives each test a fresh embedder over a simple Liberation Sans font, with its font objects
// already made, so that the shared steps can be called one at a time.
class FontEmbedder : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = fonttest::LoadDocument(fonttest::FontPagePdf(
        {"<< /Type /Font /Subtype /TrueType /BaseFont /LiberationSans /Encoding /WinAnsiEncoding >>"}));
    ASSERT_NE(document_, nullptr);
    // FontPagePdf numbers its fonts from object 5, so this is the only font of the page.
    font_ = fonttest::LoadFont(*document_, 5);
    ASSERT_NE(font_, nullptr);
    embedder_ = std::make_unique<TestEmbedder>(font_);
    embedder_->CreateFontObjects();
  }

  // The text dates from the last build, so tests build the CMap, write the stream or embed before
  // reading it.
  std::string CMap() const { return embedder_->GetCMapText().ToStdString(); }
  // The lines between "beginbfchar" and "endbfchar".
  std::vector<std::string> BfcharLines() const {
    std::vector<std::string> lines;
    std::string text = CMap();
    size_t at = 0;
    while ((at = text.find("beginbfchar\n", at)) != std::string::npos) {
      // Skips the 12 characters of the search text itself, its line break included, to reach the
      // first entry. An empty block then has its end right here and adds no lines.
      at += 12;
      size_t end = text.find("endbfchar\n", at);
      size_t line = at;
      while (line < end) {
        size_t next = text.find('\n', line);
        lines.push_back(text.substr(line, next - line));
        line = next + 1;
      }
      at = end;
    }
    return lines;
  }

  // Members are destroyed in reverse order, so the embedder goes before the document whose font
  // and objects it works on.
  std::unique_ptr<CEngineDocument> document_;
  CPdfiumFont* font_ = nullptr;
  std::unique_ptr<TestEmbedder> embedder_;
};

TEST_F(FontEmbedder, WithoutRecordsTheCMapIsEmptyAndWidthsAreDefault) {
  ASSERT_TRUE(embedder_->EmbedFontFile());
  const std::string text = CMap();
  // A block with a count of 0 is still written when there are no records.
  EXPECT_NE(text.find("endcodespacerange\n0 beginbfchar\nendbfchar\nendcmap\n"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("/CIDInit /ProcSet findresource begin\n", 0), 0u);
  // W is present but empty, which leaves every CID at the default width DW.
  EXPECT_EQ(embedder_->Descendant()->GetArrayFor("W")->GetCount(), 0u);
  EXPECT_EQ(embedder_->Descendant()->GetIntegerFor("DW"), 1000);
}

TEST_F(FontEmbedder, RecordsFollowFirstUse) {
  // The second A adds no record, and of "BC" below only C is new, so repeated calls extend the
  // list without moving earlier records.
  embedder_->AddCharacters(CPdfiumWideString(std::wstring(L"ABA")));
  ASSERT_EQ(embedder_->GetCharacters().size(), 2u);
  embedder_->AddCharacters(CPdfiumWideString(std::wstring(L"BC")));
  ASSERT_EQ(embedder_->GetCharacters().size(), 3u);
  embedder_->BuildToUnicodeCMap();
  // Liberation Sans has A, B, C as glyphs 36, 37, 38, 1366, 1366 and 1479 units wide of 2048.
  EXPECT_EQ(BfcharLines(), (std::vector<std::string>{"<0024> <0041>", "<0025> <0042>", "<0026> <0043>"}));
  EXPECT_EQ(embedder_->GetCid('C'), 0x26);
  EXPECT_EQ(embedder_->GetCid('D'), -1);
  // Widths are scaled to 1000 units per em and rounded: 1366 * 1000 / 2048 = 666.99 gives 667, and
  // 1479 gives 722.
  EXPECT_EQ(embedder_->GetCharacters()[0].width, 667u);
  EXPECT_EQ(embedder_->GetCharacters()[2].width, 722u);
  embedder_->AddCharacters(CPdfiumWideString());
  EXPECT_EQ(embedder_->GetCharacters().size(), 3u);
}

TEST_F(FontEmbedder, WidthsListEveryRecordNotOfTheDefaultWidth) {
  embedder_->AddCharacters(CPdfiumWideString(std::wstring(L"AB")));
  // Overwriting the records fixes CIDs and widths whatever the font says: CID 3 is 556 wide, and
  // CID 4 has the default 1000.
  embedder_->Records()[0] = {'x', 'x', 3, 3, 556};
  embedder_->Records()[1] = {'y', 'y', 4, 4, 1000};
  embedder_->WriteCidWidths(embedder_->Descendant());
  CPdfiumArray* widths = embedder_->Descendant()->GetArrayFor("W");
  // Three numbers are one range, first CID, last CID and width. CID 4 is left out because DW
  // already covers it.
  ASSERT_EQ(widths->GetCount(), 3u);
  EXPECT_EQ(widths->GetIntegerAt(0), 3);
  EXPECT_EQ(widths->GetIntegerAt(1), 3);
  EXPECT_EQ(widths->GetIntegerAt(2), 556);
}

TEST_F(FontEmbedder, ToUnicodeStreamIsReplacedInPlace) {
  embedder_->AddCharacters(CPdfiumWideString(std::wstring(L"A")));
  CPdfiumDictionary* dict = embedder_->GetFontDictionary();
  embedder_->WriteToUnicode(dict);
  CPdfiumStream* first = dict->GetStreamFor("ToUnicode");
  ASSERT_NE(first, nullptr);
  // With the last object number unchanged, the second write can only have reused the stream;
  // otherwise each further embedding would leave an orphaned object in the file.
  const uint32_t last = document_->GetPdfDocument()->GetLastObjNum();
  embedder_->AddCharacters(CPdfiumWideString(std::wstring(L"B")));
  embedder_->WriteToUnicode(dict);
  EXPECT_EQ(dict->GetStreamFor("ToUnicode"), first);
  EXPECT_EQ(document_->GetPdfDocument()->GetLastObjNum(), last);
  std::vector<uint8_t> data;
  ASSERT_TRUE(first->GetDecodedData(1 << 20, &data));
  EXPECT_EQ(std::string(data.begin(), data.end()), CMap());
  // The CMap is stored as plain text, so no filter entry may remain beside it.
  EXPECT_FALSE(first->GetDict()->KeyExist("Filter"));
}

TEST_F(FontEmbedder, CharactersBeyondTheBasicPlaneAreOneRecordEach) {
  // The escape takes exactly eight hex digits, so the A after it is a character of its own.
  embedder_->AddCharacters(CPdfiumWideString(std::wstring(L"\U0001F600A")));
  // U+1F600 and U+2F600 share their low 16 bits, F600, and would fall into one record if
  // characters were cut to 16 bits.
  embedder_->AddCharacters(CPdfiumWideString(std::wstring(L"\U0001F600\U0002F600")));
  ASSERT_EQ(embedder_->GetCharacters().size(), 3u);
  embedder_->Records()[0].cid = 0x101;
  embedder_->Records()[2].cid = 0x102;
  EXPECT_EQ(embedder_->GetCid(0x1F600), 0x101);
  EXPECT_EQ(embedder_->GetCid(0xF600), -1);  // no longer the same as its low 16 bits
  embedder_->BuildToUnicodeCMap();
  // Targets are UTF-16BE. For U+1F600, less 0x10000 leaves 0xF600, whose upper bits 0x3D give D83D
  // and whose lower ten bits 0x200 give DE00; U+2F600 differs only in the high surrogate, D87D.
  EXPECT_EQ(BfcharLines(), (std::vector<std::string>{"<0101> <D83DDE00>", "<0024> <0041>", "<0102> <D87DDE00>"}));
  // The platform's reader maps the codes back to the characters.
  const std::string text = CMap();
  CPdfiumToUnicodeMap map(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(map.Lookup(0x101), U"\U0001F600");
  EXPECT_EQ(map.Lookup(0x102), U"\U0002F600");
  EXPECT_EQ(map.Lookup(0x24), U"A");
}

TEST_F(FontEmbedder, BfcharBlocksHoldAtMostOneHundredRecords) {
  std::wstring text;
  for (wchar_t c = 0x4E00; c < 0x4E00 + 250; ++c) text.push_back(c);
  embedder_->AddCharacters(CPdfiumWideString(text));
  // Distinct CIDs from 1 to 250 keep the entries apart whatever glyphs the font has for these
  // characters.
  for (size_t i = 0; i < embedder_->Records().size(); ++i) embedder_->Records()[i].cid = static_cast<uint32_t>(i + 1);
  embedder_->BuildToUnicodeCMap();
  const std::string cmap = CMap();
  EXPECT_NE(cmap.find("100 beginbfchar\n"), std::string::npos);
  size_t blocks = 0;
  for (size_t at = 0; (at = cmap.find("beginbfchar", at)) != std::string::npos; ++at) ++blocks;
  // The CMap format allows 100 entries in a block, so 250 records are split into 100, 100 and 50.
  EXPECT_EQ(blocks, 3u);
  EXPECT_NE(cmap.find("50 beginbfchar\n"), std::string::npos);
  EXPECT_EQ(BfcharLines().size(), 250u);
  CPdfiumToUnicodeMap map(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(cmap.data()), cmap.size()));
  // Reading every code back shows that none is lost or doubled at a block border: CID 1 gives
  // U+4E00 and CID 250 gives U+4EF9.
  for (uint32_t cid = 1; cid <= 250; ++cid) EXPECT_EQ(map.Lookup(cid), std::u32string(1, char32_t(0x4E00 + cid - 1)));
}

// A face of a font made by tests/fonts/make_test_font.py, opened by the
// platform.
std::unique_ptr<CPdfiumFontFile> MadeFace(const std::string& name, const std::string& map) {
  return CPdfiumFontFile::LoadFromPath(fonttest::MakeTestFont(name, {"--map", map}).c_str());
}

// A direct mapping wins; the fallbacks serve faces that lack one. The answer 0 means that no glyph
// was found.
TEST(LookupUnicodeGlyph, SymbolAreaAndEllipsisFallbacks) {
  std::unique_ptr<CPdfiumFontFile> symbol = MadeFace("symbol-area.ttf", "F041:1");
  ASSERT_NE(symbol, nullptr);
  // The face maps only U+F041, so A (0x41) is found at 0xF000 + 0x41, while B would need the
  // unmapped U+F042.
  EXPECT_EQ(LookupUnicodeGlyph(symbol->GetFace(), 'A'), 1u);
  EXPECT_EQ(LookupUnicodeGlyph(symbol->GetFace(), 'B'), 0u);
  std::unique_ptr<CPdfiumFontFile> ellipsis = MadeFace("ellipsis.ttf", "2026:1");
  ASSERT_NE(ellipsis, nullptr);
  // The midline ellipsis U+22EF falls back to U+2026, but the vertical one, U+22EE, does not.
  EXPECT_EQ(LookupUnicodeGlyph(ellipsis->GetFace(), 0x22EF), 1u);
  EXPECT_EQ(LookupUnicodeGlyph(ellipsis->GetFace(), 0x22EE), 0u);
  std::unique_ptr<CPdfiumFontFile> dejavu =
      CPdfiumFontFile::LoadFromPath(sysfonts_test::PinnedPath("DejaVuSans.ttf").c_str());
  EXPECT_EQ(LookupUnicodeGlyph(dejavu->GetFace(), 'A'), dejavu->GlyphFromCharMap(PdfiumCharMap::kUnicode, 'A'));
  EXPECT_NE(LookupUnicodeGlyph(dejavu->GetFace(), 0x10300), 0u);
  // A null face and a value beyond Unicode are valid input and give 0.
  EXPECT_EQ(LookupUnicodeGlyph(nullptr, 'A'), 0u);
  EXPECT_EQ(LookupUnicodeGlyph(dejavu->GetFace(), 0xFFFFFFFFu), 0u);
}

}  // namespace

// A subset is written under a tag of six capital letters; a name that
// already carries one keeps it.
TEST(SubsetTag, KeepsATagAndMakesOneOtherwise) {
  // A tag is exactly six capitals followed by a plus sign: five letters or lower case do not
  // count, while nothing need follow the plus.
  const struct {
    const char* name;
    bool tagged;
  } cases[] = {
      {"ABCDEF+Foo-Bold", true}, {"Foo-Bold", false}, {"ABCDE+Foo", false},
      {"abcdef+Foo", false},     {"ABCDEF+", true},   {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasSubsetTag(c.name), c.tagged);
    const std::string tag = SubsetTag(c.name);
    ASSERT_EQ(tag.size(), 6u);
    for (char letter : tag) EXPECT_TRUE(letter >= 'A' && letter <= 'Z');
    if (c.tagged) {
      EXPECT_EQ(tag, std::string(c.name).substr(0, 6));
    }
    // A made tag must be recognised in turn, so that a name written with it keeps it when the font
    // is subset again.
    EXPECT_TRUE(HasSubsetTag(tag + "+Foo"));
  }
}
