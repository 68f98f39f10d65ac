// The font helpers of text objects: the vertical-writing tests, font
// changes and the document font cache's reference counts.

#include <gtest/gtest.h>

#include "pdf/model/text_object_font.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"

namespace {

using model_test::LoadPage;
using model_test::OnePagePdf;

// F1 Helvetica, F2 a CID font written vertically, F3 the same CID font
// written horizontally.
const char* kFontResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
    " /F2 << /Type /Font /Subtype /Type0 /BaseFont /HeiseiMin-W3 /Encoding /Identity-V /DescendantFonts [5 0 R] >>"
    " /F3 << /Type /Font /Subtype /Type0 /BaseFont /HeiseiMin-W3 /Encoding /Identity-H /DescendantFonts [5 0 R] >>"
    " >> >>";
const char* kCidFont =
    "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /HeiseiMin-W3"
    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> /DW 1000 >>";

std::unique_ptr<model_test::LoadedPage> ThreeTexts() {
  return LoadPage(OnePagePdf("BT /F1 12 Tf 10 10 Td (ab) Tj /F2 12 Tf <0411> Tj /F3 12 Tf <0411> Tj ET",
                             kFontResources, {kCidFont}));
}

TEST(TextObjectFont, VerticalOnlyForCidFontsWithVerticalCMap) {
  auto loaded = ThreeTexts();
  auto objects = loaded->Objects();
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_FALSE(IsVerticalTextObject(objects[0]));
  EXPECT_TRUE(IsVerticalTextObject(objects[1]));
  EXPECT_FALSE(IsVerticalTextObject(objects[2]));
  EXPECT_TRUE(IsVerticalCIDFont(objects[1]->textState.GetFont()));
  EXPECT_FALSE(IsVerticalCIDFont(nullptr));
  EXPECT_FALSE(IsVerticalTextObject(nullptr));
}

TEST(TextObjectFont, FontChangeMovesOneReferenceFromOldToNewFont) {
  auto loaded = ThreeTexts();
  auto objects = loaded->Objects();
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(loaded->document->GetPdfDocument());
  CPdfiumFont* helvetica = objects[0]->textState.GetFont();
  CPdfiumFont* cid = objects[2]->textState.GetFont();
  ASSERT_TRUE(helvetica && cid);
  const int helveticaRefs = cache->GetFontRefCount(helvetica);
  const int cidRefs = cache->GetFontRefCount(cid);

  // The same font again: nothing changes.
  EXPECT_FALSE(SetTextFont(objects[0], helvetica));
  EXPECT_EQ(cache->GetFontRefCount(helvetica), helveticaRefs);

  // Acquire, then store: the new font gains the acquired reference, the
  // old one loses the object's.
  CPdfiumFont* acquired = AcquireFont(cid);
  ASSERT_EQ(acquired, cid);
  EXPECT_EQ(cache->GetFontRefCount(cid), cidRefs + 1);
  EXPECT_TRUE(SetTextFont(objects[0], acquired));
  EXPECT_EQ(objects[0]->textState.GetFont(), cid);
  EXPECT_EQ(cache->GetFontRefCount(cid), cidRefs + 1);
  EXPECT_EQ(cache->GetFontRefCount(helvetica), helveticaRefs - 1);

  // A null font leaves the object alone through the checked form.
  SetTextFontChecked(objects[0], nullptr);
  EXPECT_EQ(objects[0]->textState.GetFont(), cid);
}

TEST(TextObjectFont, SharedTextStateChangesOnlyTheObjectGiven) {
  // Two strings under one Tf share the text state until one changes.
  auto loaded = LoadPage(OnePagePdf("BT /F1 12 Tf (a) Tj (b) Tj /F3 12 Tf (c) Tj ET", kFontResources, {kCidFont}));
  auto objects = loaded->Objects();
  ASSERT_EQ(objects.size(), 3u);
  CPdfiumFont* helvetica = objects[0]->textState.GetFont();
  CPdfiumFont* cid = AcquireFont(objects[2]->textState.GetFont());
  ASSERT_TRUE(cid);
  EXPECT_TRUE(SetTextFont(objects[1], cid));
  EXPECT_EQ(objects[0]->textState.GetFont(), helvetica);
  EXPECT_EQ(objects[1]->textState.GetFont(), cid);
}

TEST(TextObjectFont, AcquireFindsOnlyFontsLoadedThroughTheCache) {
  auto loaded = ThreeTexts();
  CPdfiumDocument* document = loaded->document->GetPdfDocument();
  // A font made outside the cache over a dictionary the cache never saw.
  CPdfiumDictionary dict;
  dict.SetNewFor<CPdfiumName>("Type", "Font");
  dict.SetNewFor<CPdfiumName>("Subtype", "Type1");
  dict.SetNewFor<CPdfiumName>("BaseFont", "Courier");
  std::unique_ptr<CPdfiumFont> loose = CPdfiumFont::Create(document, &dict);
  ASSERT_TRUE(loose);
  EXPECT_EQ(AcquireFont(loose.get()), nullptr);
  ReleaseFont(loose.get());  // not cached: nothing happens
  std::unique_ptr<CPdfiumFont> orphan = CPdfiumFont::Create(nullptr, &dict);
  EXPECT_EQ(AcquireFont(orphan.get()), nullptr);
  EXPECT_EQ(AcquireFont(nullptr), nullptr);
}

TEST(TextObjectFont, ReleaseToZeroEmptiesTheCacheEntry) {
  auto loaded = ThreeTexts();
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(loaded->document->GetPdfDocument());
  CPdfiumDictionary* fontDict = loaded->Objects()[0]->textState.GetFont()->GetFontDict();
  // A fresh entry: one reference, then given back.
  loaded->page->ClearCaches();
  cache->ReleaseUnused();
  CPdfiumFont* font = cache->GetFont(fontDict);
  ASSERT_TRUE(font);
  ASSERT_EQ(cache->GetFontRefCount(font), 1);
  ReleaseFont(font);
  EXPECT_EQ(cache->FindFont(fontDict), nullptr);
}

}  // namespace
