// The ruling store: merging on insertion, ids and sources, boxes, the
// block list behind the sorted lists, and the cap on rulings.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

#include "layout/table/grid/grid_limits.h"
#include "layout/table/grid/line_segment.h"
#include "layout/table/grid/ruling_store.h"

namespace {

// A store with the tolerances of a plain run (spread 0.8) or of
// page-element mode (spread 3.0).
struct CStore : CRulingStore {
  // Sets the tolerances before the first insertion, since merging depends on them.
  explicit CStore(uint32_t flags = 0) { tolerances = CGridTolerances::ForFlags(flags); }
};

// Makes distinct keys that point to no object, so the store may compare them but must never follow
// them. Use n from 1 up, because 0 would give the null position that other tests pass.
PdfiumObjectPosition Position(uintptr_t n) { return reinterpret_cast<PdfiumObjectPosition>(n * 16); }

// The line's values are id, half width, start, end and position; an id of -1 asks the store to
// hand one out. The source records the object's position together with the number passed beside
// it.
TEST(RulingStoreTest, FirstRulingGetsIdZeroAndOneSource) {
  CStore store;
  store.AddHorizontalRuling(Position(1), 2, {-1, 0, 10, 100, 50});
  ASSERT_EQ(store.horizontalRulings.size(), 1u);
  EXPECT_EQ(store.horizontalRulings[0].id, 0);
  ASSERT_NE(store.FindSources(0), nullptr);
  EXPECT_EQ(*store.FindSources(0), (std::vector<CRulingSource>{{Position(1), 2}}));
}

// Two hairlines on one line with a gap between their ends.
struct GapCase {
  bool horizontal;
  float gap;
  bool merges;
};

class RulingGapTest : public ::testing::TestWithParam<GapCase> {};

// Both lines lie at position 50, so the gap alone decides. The limits are inclusive and differ by
// direction: 3 for horizontal rulings, 2 for vertical ones. A merged ruling spans both lines, gap
// included, and keeps both sources.
TEST_P(RulingGapTest, MergesUpToTheGapOfItsDirection) {
  const GapCase& c = GetParam();
  CStore store;
  const CRulingLine first{-1, 0, 0, 100, 50};
  const CRulingLine second{-1, 0, 100 + c.gap, 200, 50};
  if (c.horizontal) {
    store.AddHorizontalRuling(Position(1), 0, first);
    store.AddHorizontalRuling(Position(2), 0, second);
  } else {
    store.AddVerticalRuling(Position(1), 0, first);
    store.AddVerticalRuling(Position(2), 0, second);
  }
  const CRulingList& list = c.horizontal ? store.horizontalRulings : store.verticalRulings;
  ASSERT_EQ(list.size(), c.merges ? 1u : 2u);
  if (c.merges) {
    EXPECT_EQ(list[0].start, 0);
    EXPECT_EQ(list[0].end, 200);
    EXPECT_EQ(store.FindSources(list[0].id)->size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Gaps, RulingGapTest,
                         ::testing::Values(GapCase{true, 3.0f, true}, GapCase{true, 3.01f, false},
                                           GapCase{false, 2.0f, true}, GapCase{false, 2.01f, false}));

// The lines are 0.5 apart, inside the plain spread of 0.8. The merged band covers 100 to 100.5,
// which makes its centre 100.25 and its half width 0.25.
TEST(RulingStoreTest, NearHairlinesUniteTheirBandsAndKeepTheFirstId) {
  CStore store;
  store.AddHorizontalRuling(Position(1), 0, {-1, 0, 0, 100, 100.0f});
  store.AddHorizontalRuling(Position(2), 0, {-1, 0, 50, 150, 100.5f});
  ASSERT_EQ(store.horizontalRulings.size(), 1u);
  const CRulingLine& r = store.horizontalRulings[0];
  EXPECT_EQ(r.id, 0);
  EXPECT_FLOAT_EQ(r.halfWidth, 0.25f);
  EXPECT_FLOAT_EQ(r.position, 100.25f);
  EXPECT_EQ(r.start, 0);
  EXPECT_EQ(r.end, 150);
}

// The thick ruling covers 96 to 104. The line at 103 falls inside and leaves the band unchanged,
// while the one at 105 misses it by 1 and becomes a ruling of its own.
TEST(RulingStoreTest, AThickBandTakesInOnlyLinesInsideIt) {
  CStore store(0x80);
  store.AddHorizontalRuling(Position(1), 0, {-1, 4, 0, 100, 100});
  store.AddHorizontalRuling(Position(2), 0, {-1, 0, 0, 100, 103});
  ASSERT_EQ(store.horizontalRulings.size(), 1u);
  EXPECT_EQ(store.horizontalRulings[0].halfWidth, 4);
  EXPECT_EQ(store.horizontalRulings[0].position, 100);
  // Within the spread, but outside the thick band.
  store.AddHorizontalRuling(Position(3), 0, {-1, 0, 0, 100, 105});
  EXPECT_EQ(store.horizontalRulings.size(), 2u);
}

// The third line overlaps the ends of both others, so one insertion has to join three rulings. The
// survivor keeps the id of the later neighbour and gathers all three sources; the earlier id must
// then find nothing, or its sources would be counted twice.
TEST(RulingStoreTest, ABridgingRulingJoinsBothNeighboursUnderTheFollowingId) {
  CStore store;
  store.AddHorizontalRuling(Position(1), 0, {-1, 0, 0, 100, 50});    // id 0
  store.AddHorizontalRuling(Position(2), 0, {-1, 0, 200, 300, 50});  // id 1
  store.AddHorizontalRuling(Position(3), 0, {-1, 0, 99, 201, 50});
  ASSERT_EQ(store.horizontalRulings.size(), 1u);
  const CRulingLine& r = store.horizontalRulings[0];
  EXPECT_EQ(r.id, 1);
  EXPECT_EQ(r.start, 0);
  EXPECT_EQ(r.end, 300);
  const std::vector<CRulingSource>* sources = store.FindSources(1);
  ASSERT_NE(sources, nullptr);
  EXPECT_EQ(sources->size(), 3u);
  EXPECT_EQ(store.FindSources(0), nullptr);
}

// The lines are added out of order. The two at 200 stay apart because the gap from 10 to 50 is far
// beyond the vertical limit, and their starts settle the order between them.
TEST(RulingStoreTest, ListsRunByPositionAndWithinALineByStart) {
  CStore store;
  store.AddVerticalRuling(nullptr, 0, {-1, 0, 0, 10, 300});
  store.AddVerticalRuling(nullptr, 0, {-1, 0, 0, 10, 100});
  store.AddVerticalRuling(nullptr, 0, {-1, 0, 50, 60, 200});
  store.AddVerticalRuling(nullptr, 0, {-1, 0, 0, 10, 200});
  const auto& lines = store.verticalRulings.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].position, 100);
  EXPECT_EQ(lines[1].position, 200);
  EXPECT_EQ(lines[1].start, 0);
  EXPECT_EQ(lines[2].start, 50);
  EXPECT_EQ(lines[3].position, 300);
}

// A box that brings an id leaves the counter alone; one with -1 takes the next number, which is
// also written back to the caller's box. Equal rectangles are not merged, so both stay in the
// list.
TEST(RulingStoreTest, BoxesKeepAGivenIdAndTakeTheCounterOtherwise) {
  CStore store;
  CGridBox given{CPdfiumRect::FromLRBT(0, 10, 0, 10), 7};
  store.AddBox(given, store.boxes);
  EXPECT_EQ(store.nextId, 0u);
  CGridBox fresh{CPdfiumRect::FromLRBT(0, 10, 0, 10), -1};
  store.AddBox(fresh, store.boxes);
  EXPECT_EQ(fresh.id, 0);
  EXPECT_EQ(store.nextId, 1u);
  ASSERT_EQ(store.boxes.size(), 2u);
  EXPECT_EQ(store.boxes[0].id, 7);
}

// The check covers a start, an end and a box side, and it comes before numbering: the counter
// stays at 0, so a dropped value uses up no id.
TEST(RulingStoreTest, NumbersThatAreNotFiniteAreDropped) {
  CStore store;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  store.AddHorizontalRuling(nullptr, 0, {-1, 0, nan, 100, 50});
  store.AddVerticalRuling(nullptr, 0, {-1, 0, 0, inf, 50});
  CGridBox box{CPdfiumRect::FromLRBT(0, nan, 0, 10), -1};
  store.AddBox(box, store.boxes);
  EXPECT_TRUE(store.horizontalRulings.empty());
  EXPECT_TRUE(store.verticalRulings.empty());
  EXPECT_TRUE(store.boxes.empty());
  EXPECT_EQ(store.nextId, 0u);
}

// The first two lines touch at 100 and merge, so the horizontal list has two entries, at 50 and
// 90. The owner lists run parallel to the ruling lists, with -1 for a ruling in no grid. Once the
// ruling at 50 and the vertical one belong to grid 0, their objects are reported, and Position(2)
// is left out.
TEST(RulingStoreTest, CollectPageGridsReportsEachPositionOfRulingsInGridsOnce) {
  CStore store;
  store.AddHorizontalRuling(Position(1), 0, {-1, 0, 0, 100, 50});
  store.AddHorizontalRuling(Position(1), 0, {-1, 0, 100, 200, 50});  // the same object drew both halves
  store.AddHorizontalRuling(Position(2), 0, {-1, 0, 0, 100, 90});
  store.AddVerticalRuling(Position(3), 0, {-1, 0, 0, 100, 10});
  store.horizontalOwner = {-1, -1};
  store.verticalOwner = {-1};
  EXPECT_TRUE(store.CollectPageGrids().empty());
  store.horizontalOwner = {0, -1};
  store.verticalOwner = {0};
  EXPECT_EQ(store.CollectPageGrids(), (std::set<PdfiumObjectPosition>{Position(1), Position(3)}));
}

// The loop adds cap + 1 lines, 2 apart and so too far to merge. The last one, at position 0, is
// refused, which leaves 2 as the lowest position. At the cap a line must still be tried for
// merging before it is turned away: the one from 10 to 20 extends the kept ruling at 2 to end at
// 20.
TEST(RulingStoreTest, KeepsAtMostTheCapOfDistinctRulings) {
  CStore store;
  const size_t cap = grid_limits::kMaxRulings;
  // Drawn top down, as producers draw rows: each new line goes first.
  for (size_t i = 0; i <= cap; ++i) {
    store.AddHorizontalRuling(nullptr, 0, {-1, 0, 0, 10, static_cast<float>(cap - i) * 2});
  }
  EXPECT_EQ(store.horizontalRulings.size(), cap);
  // A ruling that merges into a kept one still grows it.
  store.AddHorizontalRuling(nullptr, 0, {-1, 0, 10, 20, 2});
  EXPECT_EQ(store.horizontalRulings.size(), cap);
  EXPECT_EQ(store.horizontalRulings.Lines()[0].position, 2);
  EXPECT_EQ(store.horizontalRulings.Lines()[0].end, 20);
}

// Applies the same random steps to the list and to a plain vector and expects equal contents. The
// fixed seed makes a failure repeatable. Positions are random and indexes chosen by the test, so
// this checks the place of each entry, not sorting by position.
TEST(RulingListTest, BehavesAsOneSortedVectorUnderInsertsAndMerges) {
  std::mt19937 random(25);
  CRulingList list;
  std::vector<CRulingLine> reference;
  for (int step = 0; step < 6000; ++step) {
    const size_t n = reference.size();
    // The step number serves as the id, so lines with equal positions can still be told apart.
    const CRulingLine line{step, 0, 0, 1, static_cast<float>(random() % 1000)};
    if (n > 3 && random() % 4 == 0) {
      const size_t first = random() % (n - 1);
      // The range takes in one to three entries, cut off at the end of the list. ReplaceRange puts
      // a single line in place of [first, last), so a range of one is a plain overwrite.
      const size_t last = std::min(n, first + 1 + random() % 3);
      list.ReplaceRange(first, last, line);
      reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                      reference.begin() + static_cast<std::ptrdiff_t>(last));
      reference[first] = line;
    } else {
      // The index may equal n, which inserts at the very end.
      const size_t at = n == 0 ? 0 : random() % (n + 1);
      list.Insert(at, line);
      reference.insert(reference.begin() + static_cast<std::ptrdiff_t>(at), line);
    }
    if (step % 500 == 0) {
      // A caller that appends on its own; the list goes on from there.
      list.MutableLines().push_back(line);
      reference.push_back(line);
    }
  }
  ASSERT_EQ(list.size(), reference.size());
  EXPECT_EQ(list.Lines(), reference);
  for (size_t i = 0; i < reference.size(); i += 97) EXPECT_EQ(list[i], reference[i]);
}

struct ExtentCase {
  float dx;
  float dy;
  ExtentClass expected;
};

class ClassifyExtentTest : public ::testing::TestWithParam<ExtentCase> {};

// The two corners give a box dx wide and dy high, and 3 is the inclusive limit for being thin. A
// shape is a box only when both sides exceed it, as 3.1 by 3.1 does. Otherwise the wider side
// gives the direction, and a tie, including a single point, counts as vertical.
TEST_P(ClassifyExtentTest, ThinAlongTheWiderSide) {
  const ExtentCase& c = GetParam();
  EXPECT_EQ(ClassifyExtent({0, c.dy}, {c.dx, 0}, 3.0f), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Extents, ClassifyExtentTest,
                         ::testing::Values(ExtentCase{0, 0, ExtentClass::kExtentVertical},
                                           ExtentCase{2, 1, ExtentClass::kExtentHorizontal},
                                           ExtentCase{1, 1, ExtentClass::kExtentVertical},
                                           ExtentCase{50, 3, ExtentClass::kExtentHorizontal},
                                           ExtentCase{3, 50, ExtentClass::kExtentVertical},
                                           ExtentCase{3.1f, 3.1f, ExtentClass::kExtentBox}));

}  // namespace
