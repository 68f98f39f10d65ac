// Strokes broken into ruling candidates, and the marks recorded instead:
// check-box squares and circles.

#include <gtest/gtest.h>

#include <cmath>

#include "layout/table/grid/page_grid_analyzer.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/table/grid/grid_test_support.h"

namespace {

using gridtest::MakePath;
using gridtest::MakeRectPath;
using gridtest::PathPoint;

// Feeds hand-made paths to DecomposeStroke and checks what each one leaves behind: ruling
// candidates in h_ and v_, or marks in the analyzer's own lists. Both kinds of list keep growing
// through a test, so a later count is a running total. The fixture starts with flags 0x80, and a
// test that needs others calls Run again before it decomposes anything.
const CPdfiumMatrix kIdentity;

class StrokeMarksTest : public ::testing::Test {
 protected:
  void SetUp() override { Run(0x80); }
  void Run(uint32_t flags) {
    // Flags and tolerances must change together, because the tolerances are derived from the
    // flags.
    analyzer_.flags = flags;
    analyzer_.tolerances = CGridTolerances::ForFlags(flags);
  }
  void Decompose(const CPdfiumPathObject& path) { analyzer_.DecomposeStroke(path, kIdentity, &h_, &v_); }

  CPageGridAnalyzer analyzer_{static_cast<CPdfiumPage*>(nullptr)};
  std::vector<CRulingLine> h_, v_;
};

// A circle of diameter d (width) and height e as four Bézier arcs.
std::vector<PathPoint> Circle(float d, float e) {
  const float rx = d / 2, ry = e / 2, kx = 0.552847f * rx, ky = 0.552847f * ry;
  // One start point (6), then three points for each arc (4). The last one, marked 5, returns to
  // the start so that the outline is closed.
  return {{rx, 0, 6},       {rx, ky, 4},       {kx, ry, 4},   {0, ry, 4},     {-kx, ry, 4},
          {-rx, ky, 4},     {-rx, 0, 4},       {-rx, -ky, 4}, {-kx, -ry, 4},  {0, -ry, 4},
          {kx, -ry, 4},     {rx, -ky, 4},      {rx, 0, 5}};
}

TEST_F(StrokeMarksTest, ACheckBoxSizedSquareIsAMarkNotRulings) {
  Decompose(*MakeRectPath(0, 0, 12, 12, false, true));
  EXPECT_TRUE(h_.empty() && v_.empty());
  ASSERT_EQ(analyzer_.smallSquares.size(), 1u);
  EXPECT_EQ(analyzer_.smallSquares[0].rect, CPdfiumRect::FromLRBT(0, 12, 0, 12));

  Decompose(*MakeRectPath(0, 0, 20, 20, false, true));
  EXPECT_EQ(h_.size(), 2u);
  EXPECT_EQ(v_.size(), 2u);
  // Too flat for a check box, yet it adds no rulings either: the counts stay at those the 20 x 20
  // square left.
  Decompose(*MakeRectPath(0, 0, 12, 5, false, true));
  EXPECT_EQ(h_.size(), 2u);
  EXPECT_EQ(v_.size(), 2u);
  EXPECT_EQ(analyzer_.smallSquares.size(), 1u);
}

TEST_F(StrokeMarksTest, CirclesAreRecordedBySize) {
  Decompose(*MakePath(Circle(10, 10), false, true));
  Decompose(*MakePath(Circle(30, 30), false, true));
  EXPECT_EQ(analyzer_.smallCircles.size(), 1u);
  EXPECT_EQ(analyzer_.largeCircles.size(), 1u);
  EXPECT_NEAR(analyzer_.largeCircles[0].rect.Width(), 30, 0.001);
  // The filled branch asks for large circles only.
  EXPECT_FALSE(analyzer_.MatchCircle(*MakePath(Circle(10, 10), true, false), kIdentity, true));
  // An ellipse is none.
  EXPECT_FALSE(analyzer_.MatchCircle(*MakePath(Circle(20, 20.5f), false, true), kIdentity, false));
  EXPECT_EQ(analyzer_.smallCircles.size(), 1u);
}

TEST_F(StrokeMarksTest, AStrokedBracketGainsItsMirroredFourthSide) {
  // Left, bottom and right sides only. The bottom gives h_[0] at 0, and the missing top is added
  // after it at 50.
  Decompose(*MakePath({{0, 50, 6}, {0, 0, 2}, {100, 0, 2}, {100, 50, 2}}, false, true));
  ASSERT_EQ(h_.size(), 2u);
  ASSERT_EQ(v_.size(), 2u);
  EXPECT_EQ(h_[1].position, 50);
  EXPECT_EQ(h_[1].start, 0);
  EXPECT_EQ(h_[1].end, 100);
}

TEST_F(StrokeMarksTest, ThickStrokesGiveNothingWhenAsked) {
  Run(0x80 | 0x08);
  auto wide = MakePath({{0, 0, 6}, {100, 0, 2}}, false, true, 6.0f);
  Decompose(*wide);
  EXPECT_TRUE(h_.empty());
  // Width 5 still passes where 6 was dropped, and half of it is kept as the half width.
  auto edge = MakePath({{0, 0, 6}, {100, 0, 2}}, false, true, 5.0f);
  Decompose(*edge);
  ASSERT_EQ(h_.size(), 1u);
  EXPECT_EQ(h_[0].halfWidth, 2.5f);
}

TEST_F(StrokeMarksTest, TheClipBoxCutsCandidates) {
  auto path = MakePath({{0, 100, 6}, {300, 100, 2}}, false, true);
  CPdfiumPath clip;
  // The ruling runs from 0 to 300 at height 100, so only the box's left and right edges, 50 and
  // 200, cut it.
  clip.GetWritable()->AppendRect(50, 0, 200, 300);
  path->clipPath.AppendPath(clip, PdfiumFillMode::kWinding);
  Decompose(*path);
  ASSERT_EQ(h_.size(), 1u);
  EXPECT_EQ(h_[0].start, 50);
  EXPECT_EQ(h_[0].end, 200);
}

TEST_F(StrokeMarksTest, CurvesGiveNoCandidates) {
  // All the points lie on y = 0, so the curves look like a straight line. They still give nothing.
  Decompose(*MakePath({{0, 0, 6}, {30, 0, 4}, {70, 0, 4}, {100, 0, 4}, {130, 0, 4}, {170, 0, 4}, {200, 0, 4}},
                      false, true));
  EXPECT_TRUE(h_.empty() && v_.empty());
}

TEST_F(StrokeMarksTest, ShortAndSlantedSegmentsGiveNoCandidates) {
  // The first segment is only 1 long and the second is slanted, which leaves the vertical from 80
  // to 200.
  Decompose(*MakePath({{0, 0, 6}, {1, 0, 2}, {100, 80, 2}, {100, 200, 2}}, false, true));
  EXPECT_TRUE(h_.empty());
  ASSERT_EQ(v_.size(), 1u);
  EXPECT_EQ(v_[0].start, 80);
}

}  // namespace
