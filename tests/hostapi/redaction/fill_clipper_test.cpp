// The fill clipper over the polygon library: a rectangle minus a smaller
// one keeps the area around the hole, both fill rules, paths that do not
// start with a move-to, curves, and coordinates beyond the library's range.

#include "hostapi/redaction/fill_clipper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The signed areas of the polygons of a clipper result, summed as the
// fill of even-odd polygons (holes come back reversed).
double Area(const RedactionPointList& points) {
  double total = 0, polygon = 0;
  size_t start = 0;
  auto close = [&](size_t end) {
    for (size_t i = start; i < end; ++i) {
      const RedactionPoint& a = points[i];
      const RedactionPoint& b = points[i + 1 < end ? i + 1 : start];
      polygon += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    total += polygon / 2;
    polygon = 0;
  };
  for (size_t i = 1; i <= points.size(); ++i) {
    if (i == points.size() || points[i].flag == 6) {
      close(i);
      start = i;
    }
  }
  return std::fabs(total);
}

RedactionPointList Square(float x0, float y0, float x1, float y1) {
  return {{x0, y0, 6}, {x1, y0, 2}, {x1, y1, 2}, {x0, y1, 2}, {x0, y0, 3}};
}

TEST(FillClipper, RectangleLosesTheAreaUnderTheRedaction) {
  for (bool nonzero : {true, false}) {
    RedactionPointList out;
    ASSERT_TRUE(ClipFill(Square(0, 0, 100, 100), PdfRect{25, 75, 25, 75}, nonzero, &out));
    EXPECT_NEAR(Area(out), 10000 - 2500, 1);
    EXPECT_EQ(out.front().flag, 6u);
    for (const RedactionPoint& p : out) EXPECT_TRUE(p.flag == 6 || p.flag == 2);
  }
}

TEST(FillClipper, OverlappingSubpathsFollowTheFillRule) {
  // Two nested squares: nonzero fills both, even-odd leaves the inner one
  // out; the redaction then takes a strip off the right.
  RedactionPointList in = Square(0, 0, 100, 100);
  const RedactionPointList inner = Square(20, 20, 80, 80);
  in.insert(in.end(), inner.begin(), inner.end());
  RedactionPointList nonzero, evenOdd;
  ASSERT_TRUE(ClipFill(in, PdfRect{90, 200, -10, 110}, true, &nonzero));
  ASSERT_TRUE(ClipFill(in, PdfRect{90, 200, -10, 110}, false, &evenOdd));
  EXPECT_NEAR(Area(nonzero), 9000, 1);
  EXPECT_NEAR(Area(evenOdd), 9000 - 3600, 1);
}

TEST(FillClipper, PathWithoutMoveToHasNoRegion) {
  RedactionPointList in = Square(0, 0, 100, 100);
  in.front().flag = 2;
  RedactionPointList out{{1, 1, 6}};
  EXPECT_TRUE(ClipFill(in, PdfRect{0, 10, 0, 10}, true, &out));
  EXPECT_TRUE(out.empty());
}

TEST(FillClipper, CurvesAreFlattenedBeforeTheCut) {
  // A circle of radius 50 minus its right half.
  const float k = 0.5523f * 50;
  const RedactionPointList circle{{150, 100, 6},    {150, 100 + k, 4}, {100 + k, 150, 4}, {100, 150, 4},
                             {100 - k, 150, 4}, {50, 100 + k, 4},  {50, 100, 4},      {50, 100 - k, 4},
                             {100 - k, 50, 4},  {100, 50, 4},      {100 + k, 50, 4},  {150, 100 - k, 4},
                             {150, 100, 4}};
  RedactionPointList out;
  ASSERT_TRUE(ClipFill(circle, PdfRect{100, 200, 0, 200}, true, &out));
  EXPECT_NEAR(Area(out), M_PI * 2500 / 2, 60);
  for (const RedactionPoint& p : out) EXPECT_LE(p.x, 100.01f);
}

TEST(FillClipper, HostileCoordinatesEmptyTheRegion) {
  RedactionPointList out;
  EXPECT_FALSE(ClipFill(Square(0, 0, 1e30f, 1e30f), PdfRect{0, 10, 0, 10}, true, &out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ClipFill(Square(0, 0, NAN, 10), PdfRect{0, 10, 0, 10}, true, &out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
