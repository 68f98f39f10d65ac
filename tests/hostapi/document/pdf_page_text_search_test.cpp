// The public page text search over small built pages: matches in order both
// ways, the rectangle array kept until the next GetRectCount, the excerpt,
// starting over, and the pages and arguments it refuses.

#include "hostapi/base/pdf_page_text_search.h"

#include <gtest/gtest.h>

#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "api/std_wide_string.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/mutation.h"
#include "hostapi/base/private_ids.h"

namespace {

using model_test::MemoryHostStream;

// Keeps the document next to its page, so the document reference lasts as long as the test uses
// the page. Members go in reverse order: the page first, then the document.
struct Loaded {
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfPage> page;
};

Loaded Load(const std::string& bytes) {
  Loaded loaded;
  loaded.document = PdfRef<IPdfDocument>(NewPdfDocument());
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
  // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and this
  // function returns one. After a failed load the steps below still run.
  EXPECT_EQ(loaded.document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  PdfRef<IPdfPages> pages(loaded.document->GetPages());
  loaded.page = PdfRef<IPdfPage>(pages->GetPage(0));
  return loaded;
}

// "alpha beta" at y 700 and "beta gamma" at y 600, 12-point Helvetica.
std::string TwoLines() {
  // Each BT resets the text matrix, so the second Td counts from the page origin and puts its line
  // at y 600, not 600 above the first.
  return model_test::OnePagePdf("BT /F1 12 Tf 72 700 Td (alpha beta) Tj ET BT /F1 12 Tf 72 600 Td (beta gamma) Tj ET",
                                model_test::kHelveticaResources);
}

// In calls such as Text(L"beta").Get() the temporary lives until the whole expression ends, so the
// raw pointer holds for the length of the search call.
PdfRef<IPdfWideString> Text(const wchar_t* text) { return PdfRef<IPdfWideString>(NewWideStringFromCString(text)); }

TEST(PdfPageTextSearch, FindsMatchesForwardAndBackWithTheirRectangles) {
  Loaded doc = Load(TwoLines());
  PdfRef<IPdfPageTextSearch> search(doc.page->GetTextSearch());
  ASSERT_TRUE(search);
  ASSERT_TRUE(search->FindFirst(Text(L"beta").Get(), false, false, 0));
  // GetRectCount fills the rectangle array for the current match, so it comes before GetRect after
  // every successful step.
  ASSERT_EQ(search->GetRectCount(), 1u);
  const PdfRect first = search->GetRect(0);
  // "alpha " stands before this match on a line that starts at x 72, so its left edge must lie
  // further right. The second match opens its own line and is expected at about 72.
  EXPECT_GT(first.left, 72.0f);
  EXPECT_LT(first.bottom, 712.0f);
  EXPECT_GT(first.top, 700.0f);
  ASSERT_TRUE(search->FindNext());
  // The array holds the first match until GetRectCount takes the second.
  EXPECT_EQ(search->GetRect(0).top, first.top);
  ASSERT_EQ(search->GetRectCount(), 1u);
  const PdfRect second = search->GetRect(0);
  // A 12-point glyph on the baseline at 600 ends near 612, while the first match's top is above
  // 700. The bound of 650 therefore tells the two lines apart.
  EXPECT_LT(second.top, 650.0f);
  EXPECT_NEAR(second.left, 72.0f, 1.0f);
  // The failed step at the end leaves the second match current. FindPrevious below therefore lands
  // on the first match and not on the second again.
  EXPECT_FALSE(search->FindNext());
  ASSERT_TRUE(search->FindPrevious());
  ASSERT_EQ(search->GetRectCount(), 1u);
  EXPECT_EQ(search->GetRect(0).top, first.top);
  // Outside the array: zeros.
  const PdfRect outside = search->GetRect(1);
  EXPECT_EQ(outside.left, 0.0f);
  EXPECT_EQ(outside.top, 0.0f);
  EXPECT_EQ(search->GetRect(0xFFFFFFFFu).right, 0.0f);
}

TEST(PdfPageTextSearch, CaseWholeWordsStartAndExcerpt) {
  Loaded doc = Load(TwoLines());
  PdfRef<IPdfPageTextSearch> search(doc.page->GetTextSearch());
  ASSERT_TRUE(search);
  // The same text is searched twice with only the first flag changed, which shows that it asks for
  // equal case. The "alp" pair below does so for the second flag, whole words: "alp" is just the
  // front of "alpha".
  EXPECT_FALSE(search->FindFirst(Text(L"BETA").Get(), true, false, 0));
  EXPECT_TRUE(search->FindFirst(Text(L"BETA").Get(), false, false, 0));
  EXPECT_FALSE(search->FindFirst(Text(L"alp").Get(), false, true, 0));
  EXPECT_TRUE(search->FindFirst(Text(L"alp").Get(), false, false, 0));
  // From character 3 on, "alpha" is behind the start; a start past the
  // page's characters finds nothing.
  EXPECT_FALSE(search->FindFirst(Text(L"alpha").Get(), false, false, 3));
  // The start is 2147483648, which would turn negative if it were narrowed to a signed 32-bit
  // index.
  EXPECT_FALSE(search->FindFirst(Text(L"beta").Get(), false, false, 0x80000000u));
  ASSERT_TRUE(search->FindFirst(Text(L"gam").Get(), false, false, 0));
  // The match is only "gam", yet the excerpt is "gamma": with both arguments 0 it still grows to
  // the whole word.
  PdfRef<IPdfWideString> excerpt(search->GetMatchText(0, 0));
  ASSERT_TRUE(excerpt);
  EXPECT_EQ(std::wstring(excerpt->GetString()), L"gamma");
  // Empty and blank texts find nothing; a null text is empty.
  EXPECT_FALSE(search->FindFirst(Text(L"  ").Get(), false, false, 0));
  EXPECT_FALSE(search->FindFirst(nullptr, false, false, 0));
  // After a failed search the excerpt is an empty string object, not null, so a host can ask for
  // its length at once.
  PdfRef<IPdfWideString> none(search->GetMatchText(0, 0));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetLength(), 0u);
}

TEST(PdfPageTextSearch, SetOptionalContentStartsOver) {
  Loaded doc = Load(TwoLines());
  PdfRef<IPdfPageTextSearch> search(doc.page->GetTextSearch());
  ASSERT_TRUE(search->FindFirst(Text(L"beta").Get(), false, false, 0));
  ASSERT_TRUE(search->FindNext());
  // The second match is current here and the page has no third, so a search that kept its place
  // would fail on the next FindNext. Starting over drops the place but keeps the text, so no new
  // FindFirst is needed.
  search->SetOptionalContent(nullptr);
  ASSERT_TRUE(search->FindNext());
  ASSERT_EQ(search->GetRectCount(), 1u);
  EXPECT_GT(search->GetRect(0).bottom, 690.0f);
  void* engine = nullptr;
  EXPECT_TRUE(search->QueryInterface(kPdfPageTextSearchId, &engine));
  EXPECT_NE(engine, nullptr);
  EXPECT_FALSE(search->QueryInterface(kPdfEnginePageId, &engine));
}

TEST(PdfPageTextSearch, DamagePageWithoutTextOrBrokenContentFindsNothing) {
  // An empty page, a string literal that is never closed, and a page that selects /F9 and leaves
  // three q operators without their Q.
  for (const std::string& content : {std::string(), std::string("BT /F1 12 Tf (unterminated"),
                                     std::string("BT /F9 12 Tf 72 700 Td (x) Tj ET q q q")}) {
    SCOPED_TRACE(content);
    Loaded doc = Load(model_test::OnePagePdf(content, model_test::kHelveticaResources));
    PdfRef<IPdfPageTextSearch> search(doc.page->GetTextSearch());
    if (!search) continue;
    EXPECT_FALSE(search->FindFirst(Text(L"zzz").Get(), false, false, 0));
    EXPECT_EQ(search->GetRectCount(), 0u);
    EXPECT_FALSE(search->FindNext());
    EXPECT_FALSE(search->FindPrevious());
  }
}

// Damaged corpus files: every page that loads is searched to the end.
TEST(PdfPageTextSearchMutation, DamagedFilesAreSearchedToTheEnd) {
  // A return inside the callback ends the work on this mutant only; the run goes on with the next
  // one.
  vantrel::testing::ForEachCorpusMutant(6, 3, [](const std::string&, const vantrel::testing::Mutant& mutant) {
    PdfRef<IPdfDocument> document(NewPdfDocument());
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(std::string(mutant.bytes.begin(), mutant.bytes.end())));
    if (document->Load(stream.Get(), "user", 4) != kPdfLoadSuccess) return;
    PdfRef<IPdfPages> pages(document->GetPages());
    if (!pages) return;
    PdfRef<IPdfWideString> text = Text(L"e");
    for (int32_t i = 0; i < pages->GetCount() && i < 3; ++i) {
      PdfRef<IPdfPage> page(pages->GetPage(i));
      PdfRef<IPdfPageTextSearch> search(page ? page->GetTextSearch() : nullptr);
      if (!search) continue;
      int matches = 0;
      // The cap turns a FindNext that never ends into a failed expectation below instead of a test
      // that hangs.
      for (bool more = search->FindFirst(text.Get(), false, false, 0); more && matches < 100000;
           more = search->FindNext()) {
        // The count is not used. The call is there to build the rectangles of each match from
        // damaged page geometry.
        search->GetRectCount();
        ++matches;
      }
      EXPECT_LT(matches, 100000);
    }
  });
}

TEST(PdfPageTextSearch, NoSearchWithoutAnEnginePage) { EXPECT_EQ(NewPageTextSearch(nullptr), nullptr); }

}  // namespace
