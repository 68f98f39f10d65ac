// Path shape tests: rectangles, subpath rectangles, rounded rectangles,
// outline runs, frame completion and the polygon and thin-shape tests.

#include <gtest/gtest.h>

#include "layout/table/grid/path_shapes.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/table/grid/grid_test_support.h"

namespace {

using gridtest::MakePath;
using gridtest::PathPoint;

const CPdfiumMatrix kIdentity;

// The same flags value that CGridPage::Analyze takes by default.
CGridTolerances Tolerances() { return CGridTolerances::ForFlags(0x80); }

// The name labels failures and, after cleaning, becomes part of the test name, so it must stay
// unique once its spaces and commas are replaced.
struct RectangleCase {
  const char* name;
  std::vector<PathPoint> points;
  bool rectangle;
};

class AxisRectangleTest : public ::testing::TestWithParam<RectangleCase> {};

// Every accepted case yields the same rectangle, even where a corner is 1.4 off: the result is the
// extent of all points, so the lower left corner still sets the bottom to 0. Nothing is expected
// of the rectangle when the path is refused.
TEST_P(AxisRectangleTest, SidesAlternateWithinOneAndAHalf) {
  const RectangleCase& c = GetParam();
  auto path = MakePath(c.points, true, false);
  const CPdfiumPathData& data = *path->path.GetObject();
  CPdfiumRect rect;
  EXPECT_EQ(IsAxisRectangle(data.GetPoints().data(), data.GetPointCount(), &rect), c.rectangle) << c.name;
  if (c.rectangle) {
    EXPECT_EQ(rect, CPdfiumRect::FromLRBT(0, 100, 0, 50)) << c.name;
  }
}

// A path may stay open, close at its fourth point or close at a fifth that repeats the first, but
// not close at the third. The two leaning cases lie on either side of the 1.5 limit, and the
// diagonal case has the right corners in the wrong order.
INSTANTIATE_TEST_SUITE_P(
    Paths, AxisRectangleTest,
    ::testing::Values(
        RectangleCase{"closed five points", {{0, 0, 6}, {100, 0, 2}, {100, 50, 2}, {0, 50, 2}, {0, 0, 3}}, true},
        RectangleCase{"four points, no close", {{0, 0, 6}, {100, 0, 2}, {100, 50, 2}, {0, 50, 2}}, true},
        RectangleCase{"a diagonal side", {{0, 0, 6}, {100, 0, 2}, {0, 50, 2}, {100, 50, 2}, {0, 0, 3}}, false},
        // The platform's form of the rectangle operator.
        RectangleCase{"fourth point closes", {{0, 0, 6}, {100, 0, 2}, {100, 50, 2}, {0, 50, 3}}, true},
        RectangleCase{"third point closes", {{0, 0, 6}, {100, 0, 2}, {100, 50, 3}, {0, 50, 2}, {0, 0, 2}}, false},
        RectangleCase{"sides leaning 1.4", {{0, 0, 6}, {100, 1.4f, 2}, {100, 50, 2}, {0, 50, 2}, {0, 0, 3}}, true},
        RectangleCase{"sides leaning 1.6", {{0, 0, 6}, {100, 1.6f, 2}, {100, 50, 2}, {0, 50, 2}, {0, 0, 3}}, false}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest allows only letters, digits and underscores in parameter names: "four points,
      // no close" becomes "four_points__no_close". The cast is needed because isalnum is undefined
      // for negative char values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Each subpath is judged by itself, and the call succeeds as soon as there is a rectangle among
// them. The three shifted copies must come back in drawing order, so the third one spans 400 to
// 500.
TEST(PathShapesTest, FindsOneRectanglePerRectangularSubpath) {
  std::vector<PathPoint> points;
  for (float x : {0.0f, 200.0f, 400.0f}) {
    for (PathPoint p : std::vector<PathPoint>{{0, 0, 6}, {100, 0, 2}, {100, 50, 2}, {0, 50, 2}, {0, 0, 3}}) {
      points.push_back({p.x + x, p.y, p.flags});
    }
  }
  std::vector<CGridBox> found;
  EXPECT_TRUE(FindSubpathRectangles(*MakePath(points, true, false), kIdentity, &found));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[2].rect, CPdfiumRect::FromLRBT(400, 500, 0, 50));

  // Rectangles closed at their fourth point, one after another.
  std::vector<PathPoint> closedFours;
  // The next subpath begins right after the fourth point here, so a search that stepped five
  // points each time would miss the second rectangle.
  for (float x : {0.0f, 200.0f}) {
    for (PathPoint p : std::vector<PathPoint>{{0, 0, 6}, {100, 0, 2}, {100, 50, 2}, {0, 50, 3}}) {
      closedFours.push_back({p.x + x, p.y, p.flags});
    }
  }
  found.clear();
  EXPECT_TRUE(FindSubpathRectangles(*MakePath(closedFours, true, false), kIdentity, &found));
  EXPECT_EQ(found.size(), 2u);

  found.clear();
  // The two-point line that follows the rectangle is passed over and does not spoil the match.
  std::vector<PathPoint> withLine = {{0, 0, 6}, {100, 0, 2}, {100, 50, 2}, {0, 50, 2}, {0, 0, 3}, {0, 0, 6}, {80, 70, 2}};
  EXPECT_TRUE(FindSubpathRectangles(*MakePath(withLine, true, false), kIdentity, &found));
  EXPECT_EQ(found.size(), 1u);
}

// A rounded rectangle 100 x 30 at the origin with corner radius r, drawn
// from the start of its bottom side.
std::vector<PathPoint> Rounded(float r) {
  // A control point lies k = 0.55 r from its curve's end, close to a circular quarter arc. The
  // result has 17 points: the move, four curves of three points each, three sides, and the closing
  // bottom side.
  const float w = 100, h = 30, k = r * 0.55f;
  return {{r, 0, 6},           {r - k, 0, 4},      {0, r - k, 4},     {0, r, 4},         {0, h - r, 2},
          {0, h - r + k, 4},   {r - k, h, 4},      {r, h, 4},         {w - r, h, 2},     {w - r + k, h, 4},
          {w, h - r + k, 4},   {w, h - r, 4},      {w, r, 2},         {w, r - k, 4},     {w - r + k, 0, 4},
          {w - r, 0, 4},       {r, 0, 3}};
}

// The shorter side decides. A quarter of the height 30 is 7.5, so radius 5 passes and 10 fails,
// although 10 is well below a quarter of the width.
TEST(PathShapesTest, RoundedCornersMayTakeAQuarterOfASide) {
  CGridBox box;
  EXPECT_TRUE(MatchRoundedRectangle(*MakePath(Rounded(5), true, false), kIdentity, &box));
  EXPECT_EQ(box.rect, CPdfiumRect::FromLRBT(0, 100, 0, 30));
  EXPECT_FALSE(MatchRoundedRectangle(*MakePath(Rounded(10), true, false), kIdentity, &box));
}

// The long sides run from 0 to 100 at y = 0 and from 1 to 101 at y = 1. They join into one run
// from 0 to 101 in the middle, at 0.5, with half the height as its half width. The ends, only 1
// high, must not give vertical runs.
TEST(PathShapesTest, TracingAThinParallelogramGivesOneWideRun) {
  auto path = MakePath({{0, 0, 6}, {100, 0, 2}, {101, 1, 2}, {1, 1, 3}}, true, false);
  std::vector<CRulingLine> h, v;
  TraceOutline(*path, &h, &v, kIdentity, Tolerances());
  ASSERT_EQ(h.size(), 1u);
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(h[0].start, 0);
  EXPECT_EQ(h[0].end, 101);
  EXPECT_FLOAT_EQ(h[0].halfWidth, 0.5f);
  EXPECT_FLOAT_EQ(h[0].position, 0.5f);
  CGridBox box;
  EXPECT_TRUE(MatchThinShape(*path, kIdentity, Tolerances(), &box));
  EXPECT_EQ(box.rect, path->GetBBox());
}

// The missing side is placed by reflecting the single vertical run within the span of the
// horizontal ones: 0 + 100 - 10 = 90, with the same start and end.
TEST(PathShapesTest, CompleteFrameMirrorsTheSingleCrossRun) {
  std::vector<CRulingLine> h = {{-1, 0, 0, 100, 0}, {-1, 0, 0, 100, 50}};
  std::vector<CRulingLine> v = {{-1, 0, 0, 50, 10}};
  EXPECT_TRUE(CompleteFrame(&h, &v));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[1].position, 90);
  EXPECT_EQ(v[1].start, 0);
  EXPECT_EQ(v[1].end, 50);

  // These horizontal runs, 0 to 40 and 60 to 100, share no stretch, so they frame nothing and the
  // vertical list must stay unchanged.
  std::vector<CRulingLine> apart = {{-1, 0, 0, 40, 0}, {-1, 0, 60, 100, 50}};
  std::vector<CRulingLine> single = {{-1, 0, 0, 50, 10}};
  EXPECT_FALSE(CompleteFrame(&apart, &single));
  EXPECT_EQ(single.size(), 1u);
}

TEST(PathShapesTest, ThreeSidedFilledOutlineIsApproximatedAsARectangle) {
  // A filled "U" outline: bottom, both sides, no top; first point repeated.
  auto path = MakePath({{0, 50, 6}, {0, 0, 2}, {100, 0, 2}, {100, 50, 2}, {99, 50, 2}, {99, 1, 2}, {1, 1, 2},
                        {1, 50, 2}, {0, 50, 3}},
                       true, false);
  CGridBox box;
  EXPECT_TRUE(ApproximateShapeRectangle(*path, kIdentity, Tolerances(), &box));
  EXPECT_EQ(box.rect.left, 0);
  EXPECT_EQ(box.rect.right, 100);
}

// The outline is a plain 87 by 20 rectangle with extra points along its long sides, 1 + 29 + 30 +
// 1 = 61 in all, so it is the point count that rules it out.
TEST(PathShapesTest, PolygonsOfMoreThanFiftyPointsAreNeverApproximated) {
  std::vector<PathPoint> points = {{0, 0, 6}};
  for (int i = 1; i < 30; ++i) points.push_back({static_cast<float>(i) * 3, 0, 2});
  for (int i = 29; i >= 0; --i) points.push_back({static_cast<float>(i) * 3, 20, 2});
  points.push_back({0, 0, 3});
  ASSERT_GT(points.size(), 50u);
  CGridBox box;
  EXPECT_FALSE(ApproximateShapeRectangle(*MakePath(points, true, false), kIdentity, Tolerances(), &box));
}

// Doubling first gives 20 by 10, then the shift moves it to 100 to 120. In the opposite order the
// shift would be doubled too and the left side would land at 200.
TEST(PathShapesTest, PointsMapThroughTheObjectMatrixThenTheWalkMatrix) {
  auto path = gridtest::MakeRectPath(0, 0, 10, 5, true, false);
  path->matrix = CPdfiumMatrix(2, 0, 0, 2, 0, 0);
  // The box was computed before the matrix was set, so it has to be renewed.
  path->CalcBoundingBox();
  const CPdfiumMatrix walk(1, 0, 0, 1, 100, 0);
  CGridBox box;
  ASSERT_TRUE(IsRectangularPath(*path, walk, Tolerances(), &box));
  EXPECT_EQ(box.rect, CPdfiumRect::FromLRBT(100, 120, 0, 10));
}

}  // namespace
