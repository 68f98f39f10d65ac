/*
 * Tests the stage that moves the text pieces lying inside a region from one list into another. The
 * fixture builds the rules and sets a region of 100 by 100 before each test; Run then edits both
 * lists in place, so the tests compare what was taken as well as what stayed and in which order.
 * Too many pieces cut by the region's edge make the stage put everything back.
 */
#include "textedit/analysis/region_extraction_stage.h"

#include <gtest/gtest.h>

#include <vector>

#include "piece_fixture.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakePiece;

using PieceList = std::vector<std::shared_ptr<CTextPiece>>;

std::shared_ptr<CTextPiece> Piece(CPdfiumRect box, const std::wstring& text) {
  return MakePiece(box, text, 5.0f, 10.0f);
}

class RegionExtractionStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here keeps the test body from running, so no test works with a stage
    // without rules.
    ASSERT_TRUE(stage_.BuildRules());
    stage_.SetRegion(Box(0, 100, 0, 100));
  }
  CRegionExtractionStage stage_;
};

TEST_F(RegionExtractionStageTest, TakesThePiecesInside) {
  auto in1 = Piece(Box(10, 40, 80, 90), L"in1");
  auto out = Piece(Box(200, 240, 80, 90), L"out");
  auto in2 = Piece(Box(10, 40, 60, 70), L"in2");
  auto touching = Piece(Box(90, 150, 80, 90), L"touching");  // a sixth of it inside
  PieceList pieces{in1, out, in2, touching};
  PieceList taken;
  ASSERT_TRUE(stage_.Run(&pieces, &taken));
  EXPECT_EQ(taken, (PieceList{in1, in2}));
  EXPECT_EQ(pieces, (PieceList{out, touching}));
}

TEST_F(RegionExtractionStageTest, FourCutPiecesUndoTheExtraction) {
  auto in = Piece(Box(10, 40, 80, 90), L"in");
  const auto cut = [](float top) { return Piece(Box(60, 160, top - 10, top), L"cut"); };  // 40 % inside
  PieceList three{cut(90), in, cut(70), cut(50)};
  PieceList taken;
  ASSERT_TRUE(stage_.Run(&three, &taken));
  EXPECT_EQ(taken, PieceList{in});
  EXPECT_EQ(three.size(), 3u);

  auto fourth = cut(30);
  PieceList four{cut(90), in, cut(70), cut(50), fourth, Piece(Box(10, 40, 5, 15), L"late")};
  const PieceList before = four;
  // Still holds the piece from the first run, which would spoil the check for an empty list.
  taken.clear();
  ASSERT_TRUE(stage_.Run(&four, &taken));
  EXPECT_TRUE(taken.empty());
  ASSERT_EQ(four.size(), before.size());
  // When the fourth cut piece is met, "in" has already left the list, so undoing appends it: cut,
  // cut, cut, fourth, late, in.
  EXPECT_EQ(four.back(), in);  // the taken piece moved to the end
  EXPECT_EQ(four[3], fourth);
  EXPECT_EQ(four[4], before[5]);  // the walk stopped before the late piece
}

TEST_F(RegionExtractionStageTest, EmptyOrInvertedRegionChangesNothing) {
  PieceList pieces{Piece(Box(10, 40, 80, 90), L"in")};
  PieceList taken;
  // Zero width, left and right swapped, bottom and top swapped.
  for (const CPdfiumRect region : {Box(0, 0, 0, 100), Box(100, 0, 0, 100), Box(0, 100, 100, 0)}) {
    stage_.SetRegion(region);
    EXPECT_FALSE(stage_.Run(&pieces, &taken));
    EXPECT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(taken.empty());
  }
  CRegionExtractionStage noRules;
  noRules.SetRegion(Box(0, 100, 0, 100));
  EXPECT_FALSE(noRules.Run(&pieces, &taken));
  stage_.SetRegion(Box(0, 100, 0, 100));
  // Having nothing to take is a success, unlike an unusable region or missing rules.
  PieceList none;
  EXPECT_TRUE(stage_.Run(&none, &taken));
}

TEST_F(RegionExtractionStageTest, HostileManyPiecesInsideEndLinear) {
  PieceList pieces;
  // Erasing each piece singly from the front of the vector would shift about 5 billion pointers in
  // total.
  for (int i = 0; i < 100000; ++i) pieces.push_back(Piece(Box(10, 11, 10, 11), L"x"));
  PieceList taken;
  ASSERT_TRUE(stage_.Run(&pieces, &taken));
  EXPECT_EQ(taken.size(), 100000u);
  EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace textedit::analysis
