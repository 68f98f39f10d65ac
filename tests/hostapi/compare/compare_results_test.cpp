// The records and their collection: kinds, quads, page indices, reading
// order and the enumerator.

#include <gtest/gtest.h>

#include "fake_items.h"
#include "hostapi/compare/compare_result_list.h"
#include "hostapi/compare/compare_result_order.h"

namespace textedit::compare::testing {
namespace {

// A record's kind follows from which sides are present: old only is a delete, new only an insert,
// both a modify. The items' contents are not compared here, since the same segment on both sides
// still gives a modify.
TEST(CompareResults, DeleteInsertAndSegmentRecords) {
  auto state = std::make_shared<CCompareState>();
  PdfRef<CFakeItem> word(new CFakeItem(kPdfCompareLine, "w", state, 2, {10, 50, 700, 712}));
  PdfRef<CCompareResult> removed(NewCompareResult(word.Get(), nullptr));
  EXPECT_EQ(removed->GetKind(), kPdfCompareDelete);
  EXPECT_EQ(removed->GetContentKind(), kPdfCompareLine);
  EXPECT_EQ(removed->GetOldPageIndex(), 2);
  EXPECT_EQ(removed->GetNewPageIndex(), -1);
  // The box is {left, right, bottom, top}, so point 0 is the left bottom corner (10, 700) and
  // point 2 the opposite one (50, 712).
  const PdfQuad old = removed->GetOldQuad();
  EXPECT_EQ(old.points[0].x, 10);
  EXPECT_EQ(old.points[0].y, 700);
  EXPECT_EQ(old.points[2].x, 50);
  EXPECT_EQ(old.points[2].y, 712);
  // A missing side is reported as four zero points, which could also be a real position; the page
  // index of -1 is what tells the two apart.
  const PdfQuad none = removed->GetNewQuad();
  for (const PdfQuadPoint& point : none.points) EXPECT_TRUE(point.x == 0 && point.y == 0);
  EXPECT_EQ(removed->CompareDetails(nullptr), nullptr);

  PdfRef<CCompareResult> added(NewCompareResult(nullptr, word.Get()));
  EXPECT_EQ(added->GetKind(), kPdfCompareInsert);
  EXPECT_EQ(added->GetOldPageIndex(), -1);

  // A segment's bounds are its end points {x1, x2, y1, y2}.
  PdfRef<CFakeItem> segment(new CFakeItem(kPdfComparePathSegment, "s", state, 0, {1, 5, 2, 6}));
  PdfRef<CCompareResult> moved(NewCompareResult(segment.Get(), segment.Get()));
  const PdfQuad quad = moved->GetOldQuad();
  // A segment has no area, so its quad repeats each end point: (1, 2) fills points 0 and 1, and
  // (5, 6) fills points 2 and 3.
  const float expected[4][2] = {{1, 2}, {1, 2}, {5, 6}, {5, 6}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(quad.points[k].x, expected[k][0]);
    EXPECT_EQ(quad.points[k].y, expected[k][1]);
  }
  EXPECT_EQ(moved->GetKind(), kPdfCompareModify);
  // Paths keep their details closed by default.
  PdfRef<CFakeItem> path(new CFakeItem(kPdfComparePath, "p", state));
  PdfRef<CCompareResult> pathRecord(NewCompareResult(path.Get(), path.Get()));
  EXPECT_EQ(pathRecord->CompareDetails(nullptr), nullptr);
}

// Boxes are appended out of order on purpose. The line's bottom is 700: "slightly-low" has its top
// at exactly 700 and still joins it, while "lower" with its top at 662 starts a new line. Within
// the first line the left edges 10, 100 and 300 decide.
TEST(CompareResults, ReadingOrderByLinesThenLeftToRight) {
  auto state = std::make_shared<CCompareState>();
  std::vector<PdfRef<CFakeItem>> items;
  PdfRef<CCompareResultList> results(NewCompareResultList());
  auto add = [&](const char* text, PdfRect box) {
    items.emplace_back(new CFakeItem(kPdfCompareLine, text, state, 0, box));
    results->Append(NewCompareResult(items.back().Get(), nullptr));
  };
  add("right", {300, 350, 700, 712});
  add("lower", {10, 50, 650, 662});
  add("left", {10, 50, 700, 712});
  // Only partly overlapping: its top is not below the line's bottom.
  add("slightly-low", {100, 150, 695, 700});
  OrderCompareResults(results.Get(), nullptr, nullptr);
  std::string order;
  // The cast holds because each record in this list was built from a CFakeItem in add.
  for (const auto& record : results->Records())
    order += static_cast<CFakeItem*>(record->GetOldItem())->Text() + " ";
  EXPECT_EQ(order, "left slightly-low right lower ");
}

TEST(CompareResults, EnumeratorWalksTheStoredOrder) {
  auto state = std::make_shared<CCompareState>();
  PdfRef<CCompareResultList> results(NewCompareResultList());
  std::vector<PdfRef<CFakeItem>> items;
  for (const char* text : {"1", "2", "3"}) {
    items.emplace_back(new CFakeItem(kPdfCompareLine, text, state));
    results->Append(NewCompareResult(items.back().Get(), nullptr));
  }
  EXPECT_FALSE(results->IsEmpty());
  EXPECT_EQ(results->GetCount(), 3u);
  PdfRef<IPdfTextEnumerator> forward(results->GetForwardEnumerator());
  // Starts as a non-null junk value so the check below proves that a failed GetCurrent clears the
  // output pointer. The enumerator stands before the first record until MoveNext is called.
  IPdfCompareResult* record = reinterpret_cast<IPdfCompareResult*>(1);
  EXPECT_FALSE(forward->GetCurrent(&record));
  EXPECT_EQ(record, nullptr);
  std::string seen;
  while (forward->MoveNext()) {
    ASSERT_TRUE(forward->GetCurrent(&record));
    // Each successful GetCurrent hands out a reference of its own, so asking twice for one record
    // needs the two Release calls below.
    IPdfCompareResult* again = nullptr;
    forward->GetCurrent(&again);
    EXPECT_EQ(again, record);  // the same object, not a copy
    seen += static_cast<CFakeItem*>(static_cast<CCompareResult*>(record)->GetOldItem())->Text();
    record->Release();
    again->Release();
  }
  EXPECT_EQ(seen, "123");
  EXPECT_FALSE(forward->MoveNext());

  // The reverse enumerator starts behind the last record, so the first MovePrevious lands on "3".
  // The clone keeps its own position: moving the original leaves it behind until SetPosition
  // brings it level again.
  PdfRef<IPdfTextEnumerator> reverse(results->GetReverseEnumerator());
  ASSERT_TRUE(reverse->MovePrevious());
  PdfRef<IPdfTextEnumerator> copy(reverse->Clone());
  EXPECT_TRUE(copy->IsSamePosition(reverse.Get()));
  ASSERT_TRUE(reverse->MovePrevious());
  EXPECT_FALSE(copy->IsSamePosition(reverse.Get()));
  EXPECT_TRUE(copy->SetPosition(reverse.Get()));
  EXPECT_TRUE(copy->IsSamePosition(reverse.Get()));
  // A position of another collection is refused.
  PdfRef<CCompareResultList> other(NewCompareResultList());
  PdfRef<IPdfTextEnumerator> foreign(other->GetForwardEnumerator());
  EXPECT_FALSE(copy->SetPosition(foreign.Get()));
  EXPECT_FALSE(copy->IsSamePosition(nullptr));
}

}  // namespace
}  // namespace textedit::compare::testing
