// Text through the content builder on the pinned fonts: a text embedded
// as a subset of DejaVu Sans and a CJK text split over substituted fonts,
// as pdftotext reads them and pdffonts lists their fonts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_page_object.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_font_object.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system_font_resources.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pageobj_test::Loaded;
using pageobj_test::LoadBytes;
using pageobj_test::OnePage;

// DejaVu Sans (pinned) added to the document as a font object; null when
// it cannot be had.
PdfRef<IPdfFontObject> DejaVuSans(IPdfDocument* document) {
  // The pinned fonts are installed before the lookup by name, so that the lookup can find the
  // pinned face and the tests don't depend on the fonts of the host.
  sysfonts_test::InstallPinnedFonts();
  CEngineDocument* engine = GetEngineDocumentWrapper(document);
  // Each step runs only if the one before gave something: without an engine the font reference is
  // empty, without a reference no font is added, and without a font the result is an empty ref.
  // The callers therefore need a single ASSERT_TRUE on the result.
  CTFontRef installed = engine ? CreateCTFontFromName("DejaVu Sans", 0) : CTFontRef();
  CPdfiumFont* font = installed ? AddSystemFontToDocument(engine->GetPdfDocument(), installed, false) : nullptr;
  return font ? PdfRef<IPdfFontObject>(CreateFontObject(engine, font, false)) : PdfRef<IPdfFontObject>();
}

TEST(PdfContentBuilderText, EmbeddedAndSubstitutedTextsAsPopplerReadsThem) {
  Loaded doc = LoadBytes(OnePage(""));
  PdfRef<IPdfFontObject> fontObject = DejaVuSans(doc.document.Get());
  ASSERT_TRUE(fontObject);
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfContentBuilder> builder(page->GetContentBuilder());
  ASSERT_TRUE(builder);

  PdfRef<IPdfWideString> greeting(NewWideStringFromCString(L"Gr\u00FC\u00DFe"));
  PdfRef<IPdfWideString> chinese(NewWideStringFromCString(L"\u4E2D\u6587"));
  // Both calls refuse a null font by returning false. They come before the real calls, on the same
  // builder, so they also show that a refusal leaves the builder usable.
  EXPECT_FALSE(builder->AddTextWithEmbeddedFont(nullptr, greeting.Get(), 24, 50, 300));
  EXPECT_FALSE(builder->AddTextWithSubstitution(nullptr, chinese.Get(), false, 24, 50, 200));
  ASSERT_TRUE(builder->AddTextWithEmbeddedFont(fontObject.Get(), greeting.Get(), 24, 50, 300));
  ASSERT_TRUE(builder->AddTextWithSubstitution(fontObject.Get(), chinese.Get(), false, 24, 50, 200));
  // The builder's texts have to become page content before the document is saved, because the
  // tools below read nothing but the saved file.
  ASSERT_TRUE(page->GenerateContent());

  const std::string saved = pageobj_test::Saved(doc.document.Get());
  const std::string path = vantrel::testing::ScratchDir() + "/builder-text.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, saved.data(), saved.size()));
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", path, "-"}).output;
  // pdftotext writes UTF-8, so U+00FC is C3 BC and U+00DF is C3 9F. The literal is split before
  // "e" because e is a hex digit and would otherwise be read as part of the \x9F escape.
  EXPECT_NE(text.find("Gr\xC3\xBC\xC3\x9F" "e"), std::string::npos) << text;
  EXPECT_NE(text.find("\xE4\xB8\xAD\xE6\x96\x87"), std::string::npos) << text;
  const std::string fonts = vantrel::testing::RunToolUncached({"pdffonts", path}).output;
  // The embedded DejaVu Sans program, named as a subset: a tag of six
  // capital letters and "+".
  const size_t row = fonts.find("+DejaVuSans ");
  ASSERT_NE(row, std::string::npos) << fonts;
  // The tag's six letters and the newline before them need seven characters. Without this check,
  // row - 6 or start - 1 could wrap around, as both are unsigned.
  ASSERT_GE(row, 7u);
  const size_t start = row - 6;
  // A newline right before the six letters shows that the tag starts the row and is not the tail
  // of a longer name.
  ASSERT_EQ(fonts[start - 1], '\n') << fonts;
  for (size_t i = start; i < row; ++i) EXPECT_TRUE(fonts[i] >= 'A' && fonts[i] <= 'Z') << fonts;
  const std::string line = fonts.substr(start, fonts.find('\n', start) - start);
  // The columns after the name are type, encoding, embedded and subset, so the two "yes" say that
  // the font program is in the file and is a subset. The match includes the column padding.
  EXPECT_NE(line.find("CID TrueType      Identity-H       yes yes"), std::string::npos) << line;
}

// Nested clip rectangles merge into their intersection: the text after
// them carries one clip path, the inner rectangle.
TEST(PdfContentBuilderText, NestedClipRectanglesMerge) {
  Loaded doc = LoadBytes(OnePage(""));
  PdfRef<IPdfFontObject> fontObject = DejaVuSans(doc.document.Get());
  ASSERT_TRUE(fontObject);
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfContentBuilder> builder(page->GetContentBuilder());
  ASSERT_TRUE(builder);
  ASSERT_TRUE(builder->ClipRect(0, 0, 300, 300));
  // The arguments are x, y, width and height: 50, 60, 100, 120 spans 50..150 by 60..180, which is
  // what the box at the end must show. It lies wholly inside the first rectangle, so the
  // intersection equals it.
  ASSERT_TRUE(builder->ClipRect(50, 60, 100, 120));
  PdfRef<IPdfWideString> word(NewWideStringFromCString(L"clip"));
  // The clip is read back from a page object, so something has to be drawn under it. The count of
  // one below also shows that the ClipRect calls add no objects of their own.
  ASSERT_TRUE(builder->AddTextWithEmbeddedFont(fontObject.Get(), word.Get(), 24, 60, 100));

  PdfRef<IPdfPageObjectList> list = pageobj_test::ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = pageobj_test::Objects(list.Get());
  ASSERT_EQ(objects.size(), 1u);
  PdfRef<IPdfPageObject> text(objects[0]->GetPageObject());
  PdfRef<IPdfClipPath> clip(text->GetClipPath());
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->GetPathCount(), 1);
  PdfRef<IPdfPath> path(clip->GetPath(0));
  ASSERT_TRUE(path);
  ASSERT_GE(path->GetPointCount(), 4);
  // The box starts inside out, in the order left, right, bottom, top, so that the first point
  // replaces all four values. Taking the extremes keeps the test independent of the starting
  // corner, the direction and a repeated closing point.
  PdfRect box{1e9f, -1e9f, 1e9f, -1e9f};
  for (int32_t i = 0; i < path->GetPointCount(); ++i) {
    const PdfPoint point = path->GetPoint(i);
    box.left = std::min(box.left, point.x);
    box.right = std::max(box.right, point.x);
    box.bottom = std::min(box.bottom, point.y);
    box.top = std::max(box.top, point.y);
  }
  EXPECT_FLOAT_EQ(box.left, 50.0f);
  EXPECT_FLOAT_EQ(box.right, 150.0f);
  EXPECT_FLOAT_EQ(box.bottom, 60.0f);
  EXPECT_FLOAT_EQ(box.top, 180.0f);
}

}  // namespace
