// Copy on write: objects that share a state keep it until one of them
// changes it; the change reaches that object only.

#include <gtest/gtest.h>

#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/platform/pdf/page/page_test_support.h"

namespace {

TEST(SharedState, WritableCopyOnlyWhenShared) {
  CPdfiumGraphState a;
  a.SetLineWidth(3);
  CPdfiumGraphState b = a;
  EXPECT_EQ(a.GetRefCount(), 2);
  EXPECT_TRUE(a == b);
  b.SetLineWidth(5);
  EXPECT_FALSE(a == b);
  EXPECT_EQ(a.GetLineWidth(), 3);
  EXPECT_EQ(b.GetLineWidth(), 5);
  EXPECT_EQ(a.GetRefCount(), 1);
  // A private block is changed in place.
  const CPdfiumGraphStateData* before = b.GetObject();
  b.SetLineWidth(6);
  EXPECT_EQ(b.GetObject(), before);
}

TEST(SharedState, AbsentStatesAnswerDefaults) {
  CPdfiumGraphState graph;
  CPdfiumGeneralState general;
  CPdfiumTextState text;
  CPdfiumColorState color;
  EXPECT_EQ(graph.GetLineWidth(), 1.0f);
  EXPECT_EQ(graph.GetMiterLimit(), 10.0f);
  EXPECT_EQ(general.GetFillAlpha(), 1.0f);
  EXPECT_EQ(text.GetFontSize(), 1.0f);
  EXPECT_EQ(color.GetFillColor(), nullptr);
}

TEST(SharedState, ParsedSiblingsShareStatesUntilOneChanges) {
  pagetest::ContentFixture fixture("1 0 0 RG 2 w 0 0 m 10 10 l S 5 5 m 20 20 l S 0 0 10 10 re f");
  ASSERT_NE(fixture.page, nullptr);
  ASSERT_EQ(fixture.page->GetCount(), 3u);
  CPdfiumPageObject* first = fixture.page->GetObjectByIndex(0);
  CPdfiumPageObject* second = fixture.page->GetObjectByIndex(1);
  CPdfiumPageObject* third = fixture.page->GetObjectByIndex(2);
  EXPECT_TRUE(first->colorState == second->colorState);
  EXPECT_TRUE(first->graphState == third->graphState);

  first->colorState.SetStrokeColor(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray),
                                   std::vector<float>{0.5f});
  first->graphState.SetLineWidth(7);
  EXPECT_FALSE(first->colorState == second->colorState);
  EXPECT_EQ(first->colorState.GetStrokeRGB(), 0x808080u);
  EXPECT_EQ(second->colorState.GetStrokeRGB(), 0x0000FFu);
  EXPECT_EQ(second->graphState.GetLineWidth(), 2.0f);
  EXPECT_EQ(third->graphState.GetLineWidth(), 2.0f);
  EXPECT_TRUE(second->colorState == third->colorState);
}

TEST(SharedState, QSavesStatesWithoutCopyingThem) {
  // The state before q and after Q is the very block the first object has.
  pagetest::ContentFixture fixture("0 0 1 rg 0 0 5 5 re f q 1 0 0 rg 0 0 5 5 re f Q 0 0 5 5 re f");
  ASSERT_EQ(fixture.page->GetCount(), 3u);
  const CPdfiumPageObject* before = fixture.page->GetObjectByIndex(0);
  const CPdfiumPageObject* inside = fixture.page->GetObjectByIndex(1);
  const CPdfiumPageObject* after = fixture.page->GetObjectByIndex(2);
  EXPECT_TRUE(before->colorState == after->colorState);
  EXPECT_FALSE(before->colorState == inside->colorState);
  EXPECT_TRUE(before->graphState == inside->graphState);
  EXPECT_EQ(inside->colorState.GetFillRGB(), 0x0000FFu);
  EXPECT_EQ(after->colorState.GetFillRGB(), 0xFF0000u);
}

TEST(SharedState, CloneSharesStatesAndMarks) {
  pagetest::ContentFixture fixture("/Span <</MCID 3>> BDC 0 0 5 5 re f EMC");
  ASSERT_EQ(fixture.page->GetCount(), 1u);
  const CPdfiumPageObject* original = fixture.page->GetObjectByIndex(0);
  std::unique_ptr<CPdfiumPageObject> copy = original->Clone();
  EXPECT_TRUE(copy->colorState == original->colorState);
  EXPECT_TRUE(copy->contentMarks == original->contentMarks);
  EXPECT_EQ(copy->GetBBox(), original->GetBBox());
  copy->contentMarks.RemoveLastItem();
  EXPECT_EQ(original->contentMarks.CountItems(), 1u);
  EXPECT_EQ(original->contentMarks.GetMarkedContentID(), 3);
}

}  // namespace
