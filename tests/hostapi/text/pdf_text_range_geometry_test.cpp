// The range geometry object's own paths: the model it needs, the
// arguments it refuses before any engine call, a page without text, the
// tolerance hit test's quiet misses, and the decoration list with its
// enumerators.

#include "hostapi/text/pdf_text_range_geometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_ref.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "hostapi/text/pdf_decoration_list.h"
#include "hostapi/text/text_objects.h"

namespace {

// Turns the out-parameter call into an owning PdfRef, which takes over the reference the call
// hands out. A refused call leaves the ref empty, so callers assert on it before use.
PdfRef<IPdfTextRangeGeometry> Geometry(const std::shared_ptr<textedit::CTextEditPage>& model) {
  IPdfTextRangeGeometry* out = nullptr;
  CreateRangeGeometry(&out, model);
  return PdfRef<IPdfTextRangeGeometry>(out);
}

TEST(PdfTextRangeGeometry, AModelIsNeeded) {
  // The junk address is never followed. It is there so that the null checked below can only have
  // been written by the refused call.
  IPdfTextRangeGeometry* out = reinterpret_cast<IPdfTextRangeGeometry*>(8);
  // The last error outlives a call, so it is reset before each refusal; the code read afterwards
  // then belongs to that call alone.
  SetPdfLastError(0);
  EXPECT_EQ(CreateRangeGeometry(&out, nullptr), nullptr);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  // Both points are valid, which leaves the null model as the only ground for refusal.
  const PdfPoint p{1, 1};
  SetPdfLastError(0);
  EXPECT_EQ(GetRangeBetweenPoints(nullptr, &p, &p), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
}

TEST(PdfTextRangeGeometry, APageWithoutTextHasNoStartEndOrRange) {
  auto blank = model_test::LoadPage(model_test::BuildPdf(model_test::SimplePages(1)).bytes);
  auto model = textedit::CTextEditPage::Create(blank->document.get(), blank->Platform(), 1);
  model->Build({});
  PdfRef<IPdfTextRangeGeometry> g = Geometry(model);
  ASSERT_TRUE(g);
  IPdfTextPosition* start = reinterpret_cast<IPdfTextPosition*>(8);
  IPdfTextPosition* end = reinterpret_cast<IPdfTextPosition*>(8);
  // A stale error is planted here. Reading 0 afterwards shows that the successful call cleared it,
  // although it had no positions to give.
  SetPdfLastError(0x80004005);
  EXPECT_TRUE(g->GetStartAndEnd(&start, &end));
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(GetPdfLastError(), 0u);
  // With the same empty page GetStartAndEnd succeeds with two nulls, whereas a range between
  // points fails, and with a different code from the one for a null model.
  const PdfPoint a{10, 10}, b{300, 300};
  EXPECT_EQ(GetRangeBetweenPoints(model.get(), &a, &b), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x80131501u);
  SetPdfLastError(0x80004005);
  EXPECT_EQ(g->HitTestPosition(&a), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0u) << "a miss is no error";
  EXPECT_EQ(g->ReservedSlot10(), nullptr);
}

TEST(PdfTextRangeGeometry, HostileArgumentsAreRefusedBeforeTheEngine) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  PdfRef<IPdfTextRangeGeometry> g = Geometry(page.model);
  ASSERT_TRUE(g);
  // Objects that are no positions (null, and another interface).
  IPdfTextPosition* foreign = reinterpret_cast<IPdfTextPosition*>(g.Get());
  // The foreign pointer is the geometry object itself under the wrong type, so a call has to
  // establish what it was given before using it as a position. Both values must give null and the
  // same code.
  for (IPdfTextPosition* x : {static_cast<IPdfTextPosition*>(nullptr), foreign}) {
    SetPdfLastError(0);
    EXPECT_EQ(g->GetTextQuads(x, x), nullptr);
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
    SetPdfLastError(0);
    EXPECT_EQ(g->GetText(x, x), nullptr);
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
    SetPdfLastError(0);
    EXPECT_EQ(g->GetUnderlines(x, x), nullptr);
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
    SetPdfLastError(0);
    EXPECT_EQ(g->GetStrikeOuts(x, x), nullptr);
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
    // The point is a good one, so the refusal has to come from the position.
    const PdfPoint p{100, 100};
    SetPdfLastError(0);
    EXPECT_EQ(g->GetPositionNear(&p, x), nullptr);
    EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  }
  // Null points and out-pointers.
  SetPdfLastError(0);
  EXPECT_EQ(g->GetPositionAtPoint(nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  SetPdfLastError(0);
  EXPECT_EQ(g->HitTestPositionWithTolerance(nullptr, 1.0f), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  IPdfTextPosition* one = nullptr;
  // Each out-pointer is left out in turn, so checking just one of them would not be enough.
  EXPECT_FALSE(g->GetStartAndEnd(&one, nullptr));
  EXPECT_FALSE(g->GetStartAndEnd(nullptr, &one));
  const PdfPoint p{100, 100};
  SetPdfLastError(0);
  EXPECT_EQ(GetRangeBetweenPoints(page.model.get(), nullptr, &p), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  // Far from every line: a miss, whatever the sign of the tolerance.
  const PdfPoint far{-1000, -1000};
  // A miss differs from a refusal: both return null, but a miss resets the planted error to 0.
  // Negative and zero tolerances count as ordinary misses, not as bad arguments.
  for (float tolerance : {1.0f, -3.0f, 0.0f}) {
    SetPdfLastError(0x80004005);
    EXPECT_EQ(g->HitTestPositionWithTolerance(&far, tolerance), nullptr);
    EXPECT_EQ(GetPdfLastError(), 0u);
  }
}

TEST(PdfDecorationList, EnumeratorsCopyTheSegmentsBothWays) {
  // No two fields share a value, so a swapped or skipped field shows up in the comparisons.
  const std::vector<PdfDecorationSegment> segments = {{1, 2, 3, 4, 0.5f}, {5, 6, 7, 8, 0.25f}};
  PdfRef<IPdfDecorationList> list(CreateDecorationList(segments));
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->IsEmpty());
  EXPECT_EQ(list->GetCount(), 2);
  PdfRef<IPdfTextEnumerator> forward(list->GetForwardEnumerator());
  PdfDecorationSegment s{};
  // A new enumerator stands before the first segment, so MoveNext has to come before the first
  // read.
  EXPECT_FALSE(forward->GetCurrent(&s)) << "before the start";
  std::vector<float> seen;
  while (forward->MoveNext()) {
    ASSERT_TRUE(forward->GetCurrent(&s));
    seen.push_back(s.x0);
  }
  EXPECT_EQ(seen, (std::vector<float>{1, 5}));
  // The loop left s holding the second segment with thickness 0.25, so the 0 below proves that the
  // failed read overwrote it.
  EXPECT_FALSE(forward->GetCurrent(&s));
  EXPECT_EQ(s.thickness, 0.0f) << "a zeroed record off the sequence";
  PdfRef<IPdfTextEnumerator> reverse(list->GetReverseEnumerator());
  // The first MovePrevious of a reverse enumerator lands on the last segment, {5, 6, 7, 8, 0.25}.
  ASSERT_TRUE(reverse->MovePrevious());
  ASSERT_TRUE(reverse->GetCurrent(&s));
  EXPECT_EQ(s.y1, 8.0f);
  EXPECT_EQ(s.thickness, 0.25f);
  PdfRef<IPdfDecorationList> empty(CreateDecorationList({}));
  EXPECT_TRUE(empty->IsEmpty());
  PdfRef<IPdfTextEnumerator> none(empty->GetForwardEnumerator());
  EXPECT_FALSE(none->MoveNext());
  // With no current segment the null target is tolerated and the read just reports false.
  EXPECT_FALSE(none->GetCurrent(nullptr));
}

}  // namespace
