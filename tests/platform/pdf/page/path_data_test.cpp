// Path points, the rectangle test and the bounds (plain and widened for
// stroking).

#include <gtest/gtest.h>

#include "platform/pdf/page/pdfium_path_data.h"

namespace {

CPdfiumPathData Polygon(std::initializer_list<CPdfiumPoint> points, bool close) {
  CPdfiumPathData path;
  bool first = true;
  for (const CPdfiumPoint& p : points) {
    path.AppendPoint(p, first ? PdfiumPathPointType::kMoveTo : PdfiumPathPointType::kLineTo);
    first = false;
  }
  if (close) path.ClosePath();
  return path;
}

TEST(PathData, PointFlagsUseThePlatformValues) {
  CPdfiumPathData path;
  path.AppendRect(1, 2, 3, 4);
  ASSERT_EQ(path.GetPointCount(), 4u);
  EXPECT_EQ(path.GetPoints()[0].flags, 6);
  EXPECT_EQ(path.GetPoints()[1].flags, 2);
  EXPECT_EQ(path.GetPoints()[3].flags, 3);  // a line that closes the figure
  path.AppendPoint({5, 5}, PdfiumPathPointType::kBezierTo);
  EXPECT_EQ(path.GetPoints()[4].flags, 4);
}

TEST(PathData, RectangleTest) {
  struct Case {
    CPdfiumPathData path;
    bool rect;
  };
  CPdfiumPathData appended;
  appended.AppendRect(10, 20, 0, 5);
  const Case cases[] = {
      {appended, true},
      {Polygon({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true), true},
      {Polygon({{0, 0}, {0, 3}, {4, 3}, {4, 0}}, true), true},
      {Polygon({{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}, false), true},
      {Polygon({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, false), false},  // open: a stroke would show it
      {Polygon({{0, 0}, {4, 1}, {4, 3}, {0, 3}}, true), false},   // slanted edge
      {Polygon({{0, 0}, {4, 0}, {4, 0}, {0, 0}}, true), false},   // no area
      {Polygon({{0, 0}, {4, 0}, {4, 3}}, true), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    CPdfiumRect rect;
    EXPECT_EQ(cases[i].path.IsRect(&rect), cases[i].rect) << "case " << i;
  }
  CPdfiumRect rect;
  ASSERT_TRUE(appended.IsRect(&rect));
  EXPECT_EQ(rect, CPdfiumRect::FromLRBT(0, 10, 5, 20));
}

TEST(PathData, BoundsCoverControlPoints) {
  CPdfiumPathData path;
  path.AppendPoint({0, 0}, PdfiumPathPointType::kMoveTo);
  path.AppendPoint({5, 10}, PdfiumPathPointType::kBezierTo);
  path.AppendPoint({-3, 10}, PdfiumPathPointType::kBezierTo);
  path.AppendPoint({8, 2}, PdfiumPathPointType::kBezierTo);
  EXPECT_EQ(path.GetBoundingBox(), CPdfiumRect::FromLRBT(-3, 8, 0, 10));
  EXPECT_EQ(CPdfiumPathData().GetBoundingBox(), CPdfiumRect());
}

TEST(PathData, StrokeBoundsAddHalfTheWidthAndMiterTips) {
  // A right angle: the miter reaches half the width beyond both edges.
  CPdfiumPathData corner = Polygon({{0, 0}, {10, 0}, {10, 10}}, false);
  EXPECT_EQ(corner.GetBoundingBoxForStrokePath(2, 10), CPdfiumRect::FromLRBT(-1, 11, -1, 11));
  // A sharp angle: the tip sticks out far when the limit allows it, and
  // not at all when it does not.
  CPdfiumPathData spike = Polygon({{0, 0}, {100, 5}, {0, 10}}, false);
  CPdfiumRect tip = spike.GetBoundingBoxForStrokePath(2, 100);
  EXPECT_GT(tip.right, 110.0f);
  CPdfiumRect bevel = spike.GetBoundingBoxForStrokePath(2, 1.5f);
  EXPECT_FLOAT_EQ(bevel.right, 101.0f);
}

TEST(PathData, TransformMapsEveryPoint) {
  CPdfiumPathData path = Polygon({{1, 1}, {2, 3}}, false);
  path.Transform(CPdfiumMatrix(2, 0, 0, 2, 10, 20));
  EXPECT_EQ(path.GetPoint(0), CPdfiumPoint(12, 22));
  EXPECT_EQ(path.GetPoint(1), CPdfiumPoint(14, 26));
}

}  // namespace
