// The box tree: fills painted over, nested and merged into bands with
// seams; lines split over the boxes they cross; what each mode emits.

#include <gtest/gtest.h>

#include "layout/table/grid/box_tree.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/table/grid/grid_test_support.h"

namespace {

// Passed as the matrix for each path, so the numbers given to Fill are also the coordinates that
// the assertions expect in the tree.
const CPdfiumMatrix kIdentity;
constexpr uint32_t kGrey = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;

class BoxTreeTest : public ::testing::Test {
 protected:
  // A filled rectangle path of `colour`; the tree keeps pointers to it.
  const CPdfiumPathObject* Fill(float l, float b, float r, float t, uint32_t colour) {
    paths_.push_back(gridtest::MakeRectPath(l, b, r, t, true, false));
    gridtest::SetFillColor(*paths_.back(), colour);
    // The status is dropped here, so a fill that the tree turns down shows up only through the
    // assertions on Root().
    AddPathToBoxTree(tree_, paths_.back().get(), nullptr, kIdentity, 0, -1);
    return paths_.back().get();
  }
  CBoxNode& Root() { return tree_.Root(); }

  // Must stay declared before tree_, whose initialiser reads it; members are initialised in
  // declaration order.
  CGridTolerances tolerances_ = CGridTolerances::ForFlags(0);
  CBoxTree tree_{tolerances_};
  // Owns the paths for the whole test. When the vector grows it moves the unique_ptrs and not the
  // paths, so the pointers held by the tree and returned by Fill stay valid.
  std::vector<std::unique_ptr<CPdfiumPathObject>> paths_;
};

TEST_F(BoxTreeTest, AFillInsideAnotherNestsAndALaterCoverPaintsBothOver) {
  Fill(0, 0, 300, 200, kGrey);
  Fill(50, 50, 130, 70, kWhite);
  ASSERT_EQ(Root().children.size(), 1u);
  ASSERT_EQ(Root().children[0]->children.size(), 1u);
  EXPECT_EQ(Root().children[0]->children[0]->colour, kWhite);

  // Ten units beyond the first fill on each side. The covered box goes together with the white box
  // nested in it, so the root has one child again, and that child is a leaf.
  const CPdfiumPathObject* cover = Fill(-10, -10, 310, 210, kGrey);
  ASSERT_EQ(Root().children.size(), 1u);
  EXPECT_EQ(Root().children[0]->source, cover);
  EXPECT_TRUE(Root().children[0]->children.empty());
}

TEST_F(BoxTreeTest, ContainmentWinsOverCoveringForNearlyEqualFills) {
  Fill(0, 0, 100, 100, kGrey);
  // Sticks out by 0.05 on each side, so by bare geometry it covers the first fill. The tree still
  // takes it as contained: the grey box survives and the white one becomes its child.
  Fill(-0.05f, -0.05f, 100.05f, 100.05f, kWhite);
  ASSERT_EQ(Root().children.size(), 1u);
  EXPECT_EQ(Root().children[0]->colour, kGrey);
  ASSERT_EQ(Root().children[0]->children.size(), 1u);
}

TEST_F(BoxTreeTest, AlternatingBandsMergeIntoOneGroupWithSeamsOnTheLaterBands) {
  Fill(0, 40, 200, 60, kGrey);
  // Shares the edge y = 40 with the band above, as the next one shares y = 20 with this one. The
  // bands are painted from the top down, which is why the seam at 40 comes first in
  // horizontalLines.
  Fill(0, 20, 200, 40, kWhite);
  Fill(0, 0, 200, 20, kGrey);
  ASSERT_EQ(Root().children.size(), 1u);
  const CBoxNode& group = *Root().children[0];
  EXPECT_TRUE(group.Has(kBoxGroup));
  EXPECT_TRUE(group.Has(kBoxMixedColours));
  EXPECT_EQ(group.members.size(), 3u);
  EXPECT_EQ(group.rect, CPdfiumRect::FromLRBT(0, 200, 0, 60));
  ASSERT_EQ(group.horizontalLines.size(), 2u);
  // Each seam lies on the top edge of the band painted later.
  EXPECT_EQ(group.horizontalLines[0].line.position, 40);
  EXPECT_EQ(group.horizontalLines[1].line.position, 20);
  // Zero because the bands touch; a gap between them would give the seam a width.
  EXPECT_EQ(group.horizontalLines[0].line.halfWidth, 0);
  // No path on the page draws a seam, so its source has a null position.
  EXPECT_EQ(group.horizontalLines[0].source.position, nullptr);
}

struct BandGapCase {
  float gap;
  size_t groups;
  size_t seams;
  // Half the gap: a gap of 2 gives 1.
  float seamHalfWidth;
};

// Takes WithParamInterface and not TestWithParam, as the latter would bring in a second
// ::testing::Test base beside the fixture's.
class BandGapTest : public BoxTreeTest, public ::testing::WithParamInterface<BandGapCase> {};

TEST_P(BandGapTest, SameColouredBandsMergeAcrossThinGaps) {
  const BandGapCase& c = GetParam();
  // The lower band ends at y = 20, so the gap runs from 20 to 20 + c.gap.
  Fill(0, 20 + c.gap, 200, 40 + c.gap, kGrey);
  Fill(0, 0, 200, 20, kGrey);
  ASSERT_EQ(Root().children.size(), c.groups);
  // The checks below read the only child as a group; bands left apart are two plain boxes without
  // a seam.
  if (c.groups != 1) return;
  const CBoxNode& group = *Root().children[0];
  ASSERT_EQ(group.horizontalLines.size(), c.seams);
  if (c.seams) {
    EXPECT_EQ(group.horizontalLines[0].line.halfWidth, c.seamHalfWidth);
    // The seam runs along the middle of the gap: for a gap of 2 it lies at 21 with half width 1
    // and so fills 20 to 22.
    EXPECT_EQ(group.horizontalLines[0].line.position, 20 + c.gap / 2);
  }
}

// Touching bands of one colour merge without a seam, a gap of 2 merges with one, and a gap of 4
// keeps two boxes under the root.
INSTANTIATE_TEST_SUITE_P(Gaps, BandGapTest,
                         ::testing::Values(BandGapCase{0, 1, 0, 0}, BandGapCase{2, 1, 1, 1}, BandGapCase{4, 2, 0, 0}));

// The bar has the background's grey, so it can be seen only where it crosses the white box, from x
// = 100 to 200. The tree cuts it to that stretch and stores it on the white node.
TEST_F(BoxTreeTest, ABarAcrossAWhiteBoxOnAGreyBackgroundKeepsOnlyItsPartOverTheBox) {
  Fill(0, 0, 400, 200, kGrey);
  Fill(100, 50, 200, 150, kWhite);
  Fill(0, 99.6f, 400, 100.4f, kGrey);  // a thin grey bar: a line
  const CBoxNode& background = *Root().children[0];
  EXPECT_TRUE(background.horizontalLines.empty());
  const CBoxNode& white = *background.children[0];
  ASSERT_EQ(white.horizontalLines.size(), 1u);
  EXPECT_EQ(white.horizontalLines[0].line.start, 100);
  EXPECT_EQ(white.horizontalLines[0].line.end, 200);
}

TEST_F(BoxTreeTest, LinesShorterThanTheShortestAreRejected) {
  EXPECT_EQ(InsertHorizontalLine(tree_, {{-1, 0, 0, 1.4f, 10}, {}}, nullptr, &Root()), kBoxTreeShortLine);
  // Long enough this time, so the null node is what gets reported.
  EXPECT_EQ(InsertHorizontalLine(tree_, {{-1, 0, 0, 10, 10}, {}}, nullptr, nullptr), kBoxTreeNoNode);
}

TEST_F(BoxTreeTest, StatusesOfPathsThatGiveNoBoxes) {
  // Filled as well as stroked: the stroke alone is enough to turn the path down.
  auto stroked = gridtest::MakeRectPath(0, 0, 10, 10, true, true);
  EXPECT_EQ(AddPathToBoxTree(tree_, stroked.get(), nullptr, kIdentity, 0, -1), kBoxTreeStroked);
  auto unfilled = gridtest::MakeRectPath(0, 0, 10, 10, false, false);
  EXPECT_EQ(AddPathToBoxTree(tree_, unfilled.get(), nullptr, kIdentity, 0, -1), kBoxTreeNotFilled);
  // Filled and not stroked, so only its shape is left to object to.
  auto triangle = gridtest::MakePath({{0, 0, 6}, {100, 0, 2}, {50, 80, 3}}, true, false);
  EXPECT_EQ(AddPathToBoxTree(tree_, triangle.get(), nullptr, kIdentity, 0, -1), kBoxTreeNoRectangle);
  EXPECT_EQ(AddPathToBoxTree(tree_, nullptr, nullptr, kIdentity, 0, -1), kBoxTreeNoPath);
}

// What the analyser emits from a tree.
class BoxEmissionTest : public BoxTreeTest {
 protected:
  void SetUp() override {
    // The analyser has to judge boxes by the same tolerances that the tree was built with.
    analyzer_.tolerances = tolerances_;
  }
  // The cast gives the null pointer the page type that picks the constructor. No page is walked;
  // the tests hand tree nodes straight to the emitting methods.
  CPageGridAnalyzer analyzer_{static_cast<CPdfiumPage*>(nullptr)};
};

TEST_F(BoxEmissionTest, FormModeTurnsLightLeafBoxesAndGroupsIntoRulings) {
  Fill(10, 10, 110, 30, 0xF5F5F5);
  // Too dark for a light box: no ruling at 100 or 120 is among the four expected below.
  Fill(10, 100, 110, 120, 0xE0E0E0);
  Fill(200, 0, 300, 20, 0x808080);
  Fill(200, 20, 300, 40, 0x808080);  // a group, whatever its colour
  analyzer_.EmitHorizontalBoxRulings(Root());
  analyzer_.EmitVerticalBoxRulings(Root());
  const auto& h = analyzer_.horizontalRulings.Lines();
  const auto& v = analyzer_.verticalRulings.Lines();
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(h[0].position, 0);    // group bottom
  EXPECT_EQ(h[1].position, 10);   // light box bottom
  EXPECT_EQ(h[2].position, 30);   // light box top
  EXPECT_EQ(h[3].position, 40);   // group top
  // Two sides for each of the two boxes that gave horizontal rulings.
  EXPECT_EQ(v.size(), 4u);
  EXPECT_TRUE(analyzer_.boxes.empty());
}

TEST_F(BoxEmissionTest, NormalModeEmitsOneBoxPerColourRunAndNothingNestedInAGroup) {
  Fill(0, 20, 200, 40, kGrey);
  Fill(0, 0, 200, 20, kGrey);
  // Crosses y = 20, where the two grey bands meet, so it lies inside the merged group but in
  // neither band alone.
  Fill(50, 5, 80, 35, kWhite);
  ASSERT_EQ(Root().children.size(), 1u);
  for (const auto& child : Root().children) analyzer_.EmitBoxes(child.get());
  ASSERT_EQ(analyzer_.boxes.size(), 1u);
  EXPECT_EQ(analyzer_.boxes[0].rect, CPdfiumRect::FromLRBT(0, 200, 0, 40));
}

TEST_F(BoxTreeTest, TenThousandNestedBoxesNeedNoDeepRecursionHostile) {
  for (int i = 0; i < 10000; ++i) {
    // The last box has an inset of 199.98 and is still about 600 wide, so the boxes keep a real
    // size at every step.
    const float inset = static_cast<float>(i) * 0.02f;
    Fill(inset, inset, 1000 - inset, 1000 - inset, i % 2 ? kWhite : kGrey);
  }
  Fill(0, 499.8f, 1000, 500.2f, 0x000000);  // a line crossing every level
  size_t depth = 0;
  // Follows the first children in a loop, so that measuring the depth does not itself use up the
  // stack.
  for (const CBoxNode* node = &Root(); !node->children.empty(); node = node->children[0].get()) ++depth;
  EXPECT_GT(depth, 1000u);
  CPageGridAnalyzer analyzer(static_cast<CPdfiumPage*>(nullptr));
  analyzer.tolerances = tolerances_;
  for (const auto& child : Root().children) analyzer.EmitBoxes(child.get());
  EXPECT_FALSE(analyzer.boxes.empty());
}

}  // namespace
