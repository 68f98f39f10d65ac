// Font objects over the platform fonts of a document: types, charsets,
// names, style, glyph tests, encoding, widths, sameness, embedding fonts
// and the page-data references they own.

#include <gtest/gtest.h>

#include "fonts/font_face.h"
#include "fonts/pdf_embedding_font.h"
#include "fonts/pdf_font.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "tests/fonts/font_fixture.h"
#include "tests/fonts/test_embedder.h"

namespace {

// Fonts 5 to 13 of the fixture, in the order of this enumeration.
enum FixtureFont : uint32_t {
  kHelvetica = 5,    // standard, WinAnsi
  kMultipleMaster,   // MMType1, not embedded
  kWeight400,        // TrueType "Arial,Bold" with FontWeight 400
  kArialBold,        // TrueType "Arial,Bold" without descriptor
  kType3,
  kIdentityCff,      // Type0 over CIDFontType0, Adobe-Identity
  kSongGb,           // Type0 over CIDFontType2, Adobe-GB1, not embedded
  kEmbedded,         // TrueType with the test font as FontFile2
  kRestricted,       // the same font with fsType 2
};

std::string FixturePdf() {
  const std::string font = fonttest::FileText(
      fonttest::MakeTestFont("embedded-font.ttf", {"--map", "41:2", "--blank", "43:1", "--map", "2026:1"}));
  const std::string restricted =
      fonttest::FileText(fonttest::MakeTestFont("restricted-font.ttf", {"--map", "41:3", "--fstype", "2"}));
  return fonttest::FontPagePdf(
      {
          "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
          "<< /Type /Font /Subtype /MMType1 /BaseFont /MyriadMM_400 >>",
          "<< /Type /Font /Subtype /TrueType /BaseFont /Arial,Bold /FontDescriptor 14 0 R >>",
          "<< /Type /Font /Subtype /TrueType /BaseFont /Arial,Bold >>",
          "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
          "/CharProcs << /a 15 0 R >> /Encoding << /Differences [97 /a] >> /FirstChar 97 /LastChar 97 "
          "/Widths [1000] >>",
          "<< /Type /Font /Subtype /Type0 /BaseFont /SomeCid /Encoding /Identity-H /DescendantFonts [16 0 R] >>",
          "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UCS2-H /DescendantFonts [17 0 R] >>",
          "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+TestFont /FirstChar 65 /LastChar 67 "
          "/Widths [500 500 500] /FontDescriptor 18 0 R >>",
          "<< /Type /Font /Subtype /TrueType /BaseFont /Restricted /FirstChar 65 /LastChar 67 "
          "/Widths [500 500 500] /FontDescriptor 20 0 R >>",
      },
      "",
      {
          "<< /Type /FontDescriptor /FontName /Arial,Bold /Flags 32 /FontWeight 400 >>",
          fonttest::StreamBody("1000 0 0 0 750 750 d1 0 0 750 750 re f"),
          "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /SomeCid "
          "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>",
          "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /STSong-Light "
          "/CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 2 >> >>",
          "<< /Type /FontDescriptor /FontName /ABCDEF+TestFont /Flags 32 /FontBBox [0 0 500 600] /FontFile2 19 0 R >>",
          fonttest::StreamBody(font, "/Length1 " + std::to_string(font.size())),
          "<< /Type /FontDescriptor /FontName /Restricted /Flags 32 /FontBBox [0 0 500 600] /FontFile2 21 0 R >>",
          fonttest::StreamBody(restricted, "/Length1 " + std::to_string(restricted.size())),
      });
}

class PdfFont : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = fonttest::LoadDocument(FixturePdf());
    ASSERT_NE(document_, nullptr);
  }
  CPdfiumFont* Platform(uint32_t objNum) { return fonttest::LoadFont(*document_, objNum); }
  // A font object over a fixture font, owning the reference LoadFont took.
  std::shared_ptr<CPdfFont> Font(uint32_t objNum) {
    CPdfiumFont* platform = Platform(objNum);
    EXPECT_NE(platform, nullptr) << objNum;
    return CPdfFont::Create(document_->GetWeakHandle(), platform, false);
  }
  int References(uint32_t objNum) {
    CPdfiumFont* platform = Platform(objNum);
    CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document_->GetPdfDocument());
    const int count = cache->GetFontRefCount(platform);
    cache->ReleaseFont(platform);
    return count - 1;
  }

  std::unique_ptr<CEngineDocument> document_;
};

TEST_F(PdfFont, TypesAndCharsets) {
  const struct {
    FixtureFont font;
    uint32_t type;
    uint32_t charset;
  } cases[] = {{kHelvetica, 0, 1}, {kMultipleMaster, 1, 1}, {kWeight400, 2, 1}, {kType3, 3, 1},
               {kIdentityCff, 4, 0}, {kSongGb, 5, 134},    {kEmbedded, 2, 1}};
  for (const auto& c : cases) {
    std::shared_ptr<CPdfFont> font = Font(c.font);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFontType(), c.type) << c.font;
    EXPECT_EQ(font->GetCharset(), c.charset) << c.font;
    EXPECT_FALSE(font->IsFace());
    EXPECT_EQ(font->GetKind(), 0u);
  }
  EXPECT_EQ(CPdfFont::Create(document_->GetWeakHandle(), nullptr, false), nullptr);
  EXPECT_EQ(CPdfFont::GetPlatformFont(std::shared_ptr<IFontInfo>(CFontFace::Create())), nullptr);
  EXPECT_EQ(CPdfFont::GetPlatformFont(std::shared_ptr<IFontInfo>()), nullptr);
}

TEST_F(PdfFont, NamesComeFromTheBaseNameAndTheFace) {
  std::shared_ptr<CPdfFont> font = Font(kEmbedded);
  EXPECT_EQ(font->GetFaceName(), L"ABCDEF+TestFont");  // the subset tag stays
  EXPECT_EQ(font->GetFamilyName(), L"Test Font");
  EXPECT_EQ(font->GetPostScriptName(), L"TestFont");
  EXPECT_EQ(font->GetFullName(), L"Test Font");  // "Regular" is left out
  EXPECT_TRUE(font->IsEmbedded());
  EXPECT_FALSE(Font(kHelvetica)->IsEmbedded());
  EXPECT_TRUE(Font(kType3)->IsEmbedded());
  EXPECT_EQ(Font(kSongGb)->GetFaceName(), L"STSong-Light");
}

TEST_F(PdfFont, StoredWeightDecidesBoldBeforeTheName) {
  EXPECT_FALSE(Font(kWeight400)->IsBold());
  EXPECT_EQ(Font(kWeight400)->GetWeight(), 400u);
  EXPECT_TRUE(Font(kArialBold)->IsBold());
  EXPECT_EQ(Font(kArialBold)->GetWeight(), 0u);
  EXPECT_FALSE(Font(kHelvetica)->IsBold());
  EXPECT_FALSE(Font(kWeight400)->IsItalic());
}

TEST_F(PdfFont, GlyphTests) {
  std::shared_ptr<CPdfFont> embedded = Font(kEmbedded);
  EXPECT_TRUE(embedded->CanEncode('A'));
  EXPECT_FALSE(embedded->CanEncode('C'));  // a glyph without box
  EXPECT_FALSE(embedded->CanEncode('D'));
  EXPECT_FALSE(embedded->CanAddGlyph('D'));  // embedded fonts take no glyphs
  EXPECT_TRUE(embedded->FaceHasGlyph(0x22EF));  // through U+2026
  EXPECT_FALSE(embedded->FaceHasGlyph('D'));

  std::shared_ptr<CPdfFont> restricted = Font(kRestricted);
  for (uint32_t c : {'A', 'B', 'C'}) EXPECT_FALSE(restricted->FaceHasGlyph(c)) << c;
  EXPECT_FALSE(restricted->CanAddGlyph('A'));

  // Not embedded: a character of charsets 0, 128, 134 or 136 that maps to a
  // glyph can be shown, except by a CID font with CFF outlines.
  EXPECT_TRUE(Font(kHelvetica)->CanEncode('A'));
  EXPECT_TRUE(Font(kSongGb)->CanEncode(0x4E00));
  std::shared_ptr<CPdfFont> cff = Font(kIdentityCff);
  EXPECT_EQ(cff->CanEncode(0x4E00), cff->FaceHasGlyph(0x4E00));
  // A Type 3 font has no program glyph for any code, so it shows no new text.
  EXPECT_FALSE(Font(kType3)->CanEncode('a'));
}

TEST_F(PdfFont, EncodingWidthsAndBoxes) {
  std::shared_ptr<CPdfFont> font = Font(kEmbedded);
  EXPECT_EQ(font->EncodeText(CPdfiumWideString(std::wstring(L"AB"))), CPdfiumByteString("AB"));
  EXPECT_FLOAT_EQ(font->GetTextWidth(CPdfiumWideString(std::wstring(L"ABC")), 12.0f), 18.0f);
  EXPECT_FLOAT_EQ(font->GetTextWidth(CPdfiumWideString(), 12.0f), 0.0f);
  EXPECT_EQ(font->GetCharWidth('A'), 500u);
  CPdfiumIntRect box = font->GetCharBBox('A');
  EXPECT_EQ(box.left, 50);
  EXPECT_EQ(box.right, 450);
  EXPECT_EQ(box.top, 600);
  EXPECT_EQ(font->GetUnicodeEncoding(), font->GetUnicodeEncoding());
  EXPECT_NE(font->GetFaceHandle(), nullptr);
}

TEST_F(PdfFont, SamenessAndEmbeddingFonts) {
  std::shared_ptr<CPdfFont> a = Font(kArialBold);
  std::shared_ptr<CPdfFont> b = Font(kArialBold);
  EXPECT_TRUE(a->IsSameFont(b.get()));
  EXPECT_FALSE(a->IsSameFont(Font(kWeight400).get()));
  EXPECT_FALSE(a->IsSameFont(nullptr));

  fonttest::TestEmbedder embedder(a->GetPlatformFont());
  embedder.CreateFontObjects();
  std::shared_ptr<CPdfFont> embedding = CPdfEmbeddingFont::Create(document_->GetWeakHandle(), &embedder);
  ASSERT_NE(embedding, nullptr);
  EXPECT_EQ(embedding->GetKind(), 1u);
  EXPECT_TRUE(embedding->IsEmbedded());
  // The source font's program has A and B as glyphs 36 and 37.
  EXPECT_EQ(embedding->EncodeText(CPdfiumWideString(std::wstring(L"AB"))),
            CPdfiumByteString(std::string("\x00\x24\x00\x25", 4)));
  EXPECT_EQ(embedder.GetCharacters().size(), 2u);
  EXPECT_EQ(embedder.Embeddings(), 1);
  EXPECT_FALSE(a->IsSameFont(embedding.get()));  // same platform font, other kind
  EXPECT_EQ(CPdfEmbeddingFont::Create(document_->GetWeakHandle(), nullptr), nullptr);
}

TEST_F(PdfFont, TheReferenceIsGivenBackOnlyWhileTheDocumentIsOpen) {
  const int before = References(kHelvetica);
  std::shared_ptr<CPdfFont> acquired = CPdfFont::Create(document_->GetWeakHandle(), Platform(kHelvetica), true);
  ASSERT_NE(acquired, nullptr);
  EXPECT_EQ(References(kHelvetica), before + 2);  // LoadFont's and the acquired one
  acquired.reset();
  EXPECT_EQ(References(kHelvetica), before + 1);

  std::shared_ptr<CPdfFont> outliving = Font(kHelvetica);
  document_->Close();
  outliving.reset();  // releases nothing of the closed document
  EXPECT_EQ(document_->GetPdfDocument(), nullptr);
}

}  // namespace
