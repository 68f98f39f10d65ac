// Text objects: items and positions from shown strings, removal of
// characters, transforms, vertical writing, and the font references their
// text states hold in the document's page data.

#include <gtest/gtest.h>

#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/page/pdfium_type3_form.h"
#include "tests/platform/pdf/page/page_test_support.h"
#include "tests/support/test_paths.h"

namespace {

class TextObjects : public ::testing::Test {
 protected:
  // A font of a dictionary written in PDF syntax, with one reference.
  CPdfiumFont* LoadFont(std::string_view text) {
    std::unique_ptr<CPdfiumObject> object = pagetest::ParseObject(text, &document_);
    auto* dict = static_cast<CPdfiumDictionary*>(object.get());
    document_.AddIndirectObject(std::move(object));
    return cache()->GetFont(dict);
  }
  CPdfiumPageDataCache* cache() { return CPdfiumPageDataCache::Get(&document_); }
  // A text object at (x, y) with the font (its reference handed over).
  std::unique_ptr<CPdfiumTextObject> Make(CPdfiumFont* font, float size, float x, float y) {
    auto text = std::make_unique<CPdfiumTextObject>();
    text->DefaultStates();
    text->textState.GetWritable()->SetFont(font);
    text->textState.GetWritable()->fontSize = size;
    text->SetPosition(x, y);
    return text;
  }

  CPdfiumDocument document_{nullptr};
  // Objects made by the tests; destroyed before the document's cache.
  std::vector<std::unique_ptr<CPdfiumTextObject>> made_;
};

TEST_F(TextObjects, SetTextComputesPositionsAndTheBox) {
  CPdfiumFont* font = LoadFont("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  ASSERT_NE(font, nullptr);
  CPdfiumTextObject& text = *made_.emplace_back(Make(font, 20, 10, 30));
  text.SetText("Hi");
  ASSERT_EQ(text.CountItems(), 2u);
  EXPECT_EQ(text.GetCharInfo(0).code, static_cast<uint32_t>('H'));
  EXPECT_NEAR(text.GetCharInfo(1).x, 14.44f, 1e-4);  // H is 722
  EXPECT_EQ(text.GetCharInfo(5).code, 0u);
  // The box holds the glyphs' ink: within the advances (i is 222 wide),
  // from the baseline up to the cap height.
  const CPdfiumRect box = text.GetBBox();
  EXPECT_GT(box.left, 10.0f);
  EXPECT_LT(box.right, 10 + 14.44f + 4.44f);
  EXPECT_NEAR(box.bottom, 30.0f, 0.1f);
  EXPECT_NEAR(box.top, 30 + 14.36f, 0.3f);
}

TEST_F(TextObjects, SegmentsPutKerningItemsBetweenStrings) {
  CPdfiumFont* font = LoadFont("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  CPdfiumTextObject& text = *made_.emplace_back(Make(font, 10, 0, 0));
  const CPdfiumByteString strings[] = {"ab", "", "c"};
  const float kernings[] = {-200, 100};
  text.SetSegments(strings, kernings);
  ASSERT_EQ(text.CountItems(), 5u);
  EXPECT_EQ(text.GetCharCodes()[2], CPdfiumTextObject::kCharKerning);
  EXPECT_EQ(text.GetCharCodes()[3], CPdfiumTextObject::kCharKerning);
  const float advance = text.RecalcPositions();
  // Courier is 600 wide: a at 0, b at 6, c at 12 + 2 - 1.
  EXPECT_NEAR(text.GetCharInfo(2).x, 13.0f, 1e-4);
  EXPECT_NEAR(advance, 19.0f, 1e-4);
  EXPECT_EQ(text.GetItemInfo(2).x, -200.0f);
}

TEST_F(TextObjects, RemovingCharactersKeepsThePositionAndRecomputes) {
  CPdfiumFont* font = LoadFont("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  CPdfiumTextObject& text = *made_.emplace_back(Make(font, 10, 5, 5));
  const CPdfiumByteString strings[] = {"abc", "de"};
  const float kernings[] = {-1000};
  text.SetSegments(strings, kernings);
  text.RecalcPositions();
  ASSERT_TRUE(text.RemoveChars(1, 2));  // b, c and the kerning after c
  ASSERT_EQ(text.CountChars(), 3u);
  EXPECT_EQ(text.CountItems(), 3u);
  EXPECT_EQ(text.GetCharInfo(1).code, static_cast<uint32_t>('d'));
  EXPECT_NEAR(text.GetCharInfo(1).x, 6.0f, 1e-4);
  EXPECT_EQ(text.GetPos(), CPdfiumPoint(5, 5));
  EXPECT_FALSE(text.RemoveChars(9, 1));
  ASSERT_TRUE(text.RemoveChars(0, 3));
  EXPECT_EQ(text.CountItems(), 0u);
  EXPECT_EQ(text.GetBBox(), CPdfiumRect::FromLRBT(5, 5, 5, 5));
}

TEST_F(TextObjects, TransformMovesTheTextMatrix) {
  CPdfiumFont* font = LoadFont("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  CPdfiumTextObject& text = *made_.emplace_back(Make(font, 10, 10, 20));
  text.SetText("a");
  const CPdfiumRect before = text.GetBBox();
  text.Transform(CPdfiumMatrix(2, 0, 0, 2, 1, 1));
  EXPECT_EQ(text.GetTextMatrix(), CPdfiumMatrix(2, 0, 0, 2, 21, 41));
  const CPdfiumRect after = text.GetBBox();
  EXPECT_NEAR(after.left, before.left * 2 + 1, 1e-3);
  EXPECT_NEAR(after.top, before.top * 2 + 1, 1e-3);
}

TEST_F(TextObjects, VerticalWritingMovesAlongY) {
  CPdfiumFont* font = LoadFont(
      "<< /Type /Font /Subtype /Type0 /BaseFont /Test /Encoding /Identity-V /DescendantFonts [<< /Type /Font "
      "/Subtype /CIDFontType2 /BaseFont /Test /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
      "/Supplement 0 >> /DW 1000 /W2 [1 [-900 500 800]] >>] >>");
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(font->IsVertWriting());
  CPdfiumTextObject& text = *made_.emplace_back(Make(font, 10, 0, 100));
  text.SetText(CPdfiumByteString(std::string_view("\x00\x01\x00\x02", 4)));
  ASSERT_EQ(text.CountChars(), 2u);
  // CID 1 advances 900 down; its origin is moved by (500, 800).
  const CPdfiumTextObject::ItemInfo first = text.GetCharInfo(0);
  EXPECT_NEAR(first.x, -5.0f, 1e-4);
  EXPECT_NEAR(first.y, -8.0f, 1e-4);
  const CPdfiumTextObject::ItemInfo second = text.GetCharInfo(1);
  EXPECT_NEAR(second.y, -9.0f - 8.8f, 1e-4);  // the default position vector is (500, 880)
}

TEST_F(TextObjects, TextStatesHoldOneFontReferenceEach) {
  CPdfiumFont* font = LoadFont("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(cache()->GetFontRefCount(font), 1);
  {
    CPdfiumTextState state;
    state.GetWritable()->SetFont(font);  // takes over the reference
    CPdfiumTextState shared = state;     // sharing the block takes none
    EXPECT_EQ(cache()->GetFontRefCount(font), 1);
    shared.GetWritable()->fontSize = 12;  // the private copy takes one
    EXPECT_EQ(cache()->GetFontRefCount(font), 2);
    EXPECT_EQ(cache()->AcquireFont(font), font);
    EXPECT_EQ(cache()->GetFontRefCount(font), 3);
    cache()->ReleaseFont(font);
  }
  // Both states gave their references back: the font waits, unused, for
  // the next page, until unused entries are dropped.
  const CPdfiumDictionary* dict = document_.GetIndirectObject(1)->AsDictionary();
  EXPECT_EQ(cache()->FindFont(dict), font);
  EXPECT_EQ(cache()->GetFontRefCount(font), 0);
  cache()->ReleaseUnused();
  EXPECT_EQ(cache()->FindFont(dict), nullptr);
}

TEST_F(TextObjects, HeldFontsOutliveReleaseUnusedUntilAPageNoLongerUsesThem) {
  CPdfiumFont* first = LoadFont("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  CPdfiumFont* second = LoadFont("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const CPdfiumDictionary* firstDict = first->GetFontDict();
  const CPdfiumDictionary* secondDict = second->GetFontDict();
  std::vector<const CPdfiumDictionary*> held;
  // References go back as text states give them back: the fonts stay
  // cached, unused, until unused entries are dropped.
  // Page one uses the first font only.
  CPdfiumPageDataCache::ReleaseFontReference(second);
  cache()->HoldFontsInUse(&held);
  EXPECT_EQ(held, std::vector<const CPdfiumDictionary*>{firstDict});
  CPdfiumPageDataCache::ReleaseFontReference(first);
  cache()->ReleaseUnused();
  EXPECT_EQ(cache()->FindFont(firstDict), first) << "held: the next page finds it loaded";
  EXPECT_EQ(cache()->FindFont(secondDict), nullptr);
  EXPECT_EQ(cache()->GetFontRefCount(first), 0);

  // Page two uses it again: the same font, still held after its release.
  EXPECT_EQ(cache()->GetFont(const_cast<CPdfiumDictionary*>(firstDict)), first);
  cache()->HoldFontsInUse(&held);
  CPdfiumPageDataCache::ReleaseFontReference(first);
  cache()->ReleaseUnused();
  EXPECT_EQ(cache()->FindFont(firstDict), first);

  // Page three uses nothing: letting go destroys nothing at once, the next
  // release drops the font.
  cache()->HoldFontsInUse(&held);
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(cache()->FindFont(firstDict), first);
  cache()->ReleaseUnused();
  EXPECT_EQ(cache()->FindFont(firstDict), nullptr);

  // A forced clear drops held fonts; letting go of them afterwards is
  // harmless.
  CPdfiumFont* third = LoadFont("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  ASSERT_NE(third, nullptr);
  cache()->HoldFontsInUse(&held);
  CPdfiumPageDataCache::ReleaseFontReference(third);
  ASSERT_TRUE(cache()->Clear(true));
  EXPECT_TRUE(cache()->GetFontSnapshot().empty());
  cache()->HoldFontsInUse(&held);
  EXPECT_TRUE(held.empty());
}

TEST_F(TextObjects, ReleasingTheLastReferenceDestroysTheFont) {
  CPdfiumFont* font = LoadFont("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  ASSERT_NE(font, nullptr);
  const CPdfiumDictionary* dict = font->GetFontDict();
  EXPECT_EQ(cache()->AcquireFont(font), font);
  cache()->ReleaseFont(font);
  EXPECT_EQ(cache()->FindFont(dict), font);
  cache()->ReleaseFont(font);
  EXPECT_EQ(cache()->FindFont(dict), nullptr);
}

TEST_F(TextObjects, AcquireAnswersOnlyFontsOfTheCache) {
  auto dict = pagetest::ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  std::unique_ptr<CPdfiumFont> loose = CPdfiumFont::Create(&document_, dict->AsDictionary());
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(cache()->AcquireFont(loose.get()), nullptr);
  EXPECT_EQ(cache()->AcquireFont(nullptr), nullptr);
}

TEST_F(TextObjects, StandardFontsAreMadeOnceAndShared) {
  CPdfiumFont* first = cache()->GetStandardFont("Times-Roman", PdfiumStandardFontEncoding::kWinAnsi);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetFontDict()->GetNameFor("Encoding"), "WinAnsiEncoding");
  CPdfiumFont* again = cache()->GetStandardFont("Times-Roman", PdfiumStandardFontEncoding::kWinAnsi);
  EXPECT_EQ(again, first);
  EXPECT_EQ(cache()->GetFontRefCount(first), 2);
  CPdfiumFont* other = cache()->GetStandardFont("Times-Roman", PdfiumStandardFontEncoding::kStandard);
  EXPECT_NE(other, first);
  EXPECT_EQ(cache()->GetStandardFont("Arial", PdfiumStandardFontEncoding::kWinAnsi), nullptr);
}

}  // namespace

namespace {

TEST(Type3Glyphs, GlyphProceduresParseIntoForms) {
  pagetest::OpenedDocument opened = pagetest::OpenFile(vantrel::testing::CorpusPath("tex-article-type3.pdf"));
  ASSERT_NE(opened.document, nullptr);
  std::unique_ptr<CPdfiumPage> page = pagetest::ParsePage(opened.document, 0);
  const CPdfiumTextObject* text = nullptr;
  for (PdfiumObjectPosition pos = page->GetHeadPosition(); pos && !text; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    text = CPdfiumPageObjects::GetObjectAt(pos)->AsText();
  }
  ASSERT_NE(text, nullptr);
  CPdfiumType3Font* font = text->GetFont()->AsType3Font();
  ASSERT_NE(font, nullptr);
  CPdfiumType3Char* glyph = font->LoadChar(text->GetCharInfo(0).code);
  ASSERT_NE(glyph, nullptr);
  auto* form = dynamic_cast<CPdfiumType3Form*>(glyph->GetForm());
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsParsed());
  EXPECT_FALSE(form->ParseStoppedEarly());
  EXPECT_GT(form->GetCount(), 0u);  // pdfTeX's bitmap glyphs are inline images
  EXPECT_TRUE(form->HasType3Metrics());
}

}  // namespace
