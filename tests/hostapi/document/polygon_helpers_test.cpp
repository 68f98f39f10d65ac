// The polygon helpers: rectangles and platform paths into integer
// polygons, clipping through one reused clipper and net areas.

#include "hostapi/base/polygon_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hostapi/base/polygon_clipper.h"
#include "platform/pdf/page/pdfium_path_data.h"

namespace {

CPdfiumPathData Figure(std::initializer_list<CPdfiumPathPoint> points) {
  CPdfiumPathData path;
  for (const CPdfiumPathPoint& point : points) path.AppendPoint(point);
  return path;
}

constexpr auto kMove = PdfiumPathPointType::kMoveTo;
constexpr auto kLine = PdfiumPathPointType::kLineTo;
constexpr auto kCurve = PdfiumPathPointType::kBezierTo;

TEST(PolygonHelpers, RectangleBecomesFourCornersInHundredths) {
  IntPathList paths{{{1, 1}}, {{2, 2}}};
  ASSERT_TRUE(RectToIntPath(&paths, CPdfiumRect::FromLRBT(0, 10, 0, 5)));
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], (IntPath{{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}));
  EXPECT_DOUBLE_EQ(PolygonsArea(paths), 500000.0);
}

TEST(PolygonHelpers, FiguresSplitAtMovesAndClosingPointsStayVertices) {
  FloatPolygonList polygons;
  const CPdfiumPathData two = Figure({{0, 0, kMove}, {1, 0, kLine}, {1, 1, kLine}, {5, 5, kMove}, {6, 5, kLine},
                                      {6, 6, kLine}});
  EXPECT_EQ(PathToPolygons(&polygons, two), 2u);
  EXPECT_EQ(polygons[0].size(), 3u);
  EXPECT_EQ(polygons[1].size(), 3u);

  // A rectangle closed on its last line keeps all four corners.
  CPdfiumPathData rect;
  rect.AppendRect(0, 0, 10, 10);
  IntPathList paths;
  ASSERT_TRUE(PathToIntPaths(&paths, rect, CPdfiumMatrix()));
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].size(), 4u);
  EXPECT_DOUBLE_EQ(std::fabs(PolygonsArea(paths)), 1000000.0);
}

TEST(PolygonHelpers, PathStartingWithALineGivesNothing) {
  FloatPolygonList polygons;
  EXPECT_EQ(PathToPolygons(&polygons, Figure({{0, 0, kLine}, {1, 1, kLine}})), 0u);
  EXPECT_EQ(PathToPolygons(&polygons, CPdfiumPathData()), 0u);
  IntPathList untouched{{{7, 7}}};
  EXPECT_FALSE(PathToIntPaths(&untouched, Figure({{0, 0, kLine}}), CPdfiumMatrix()));
  EXPECT_EQ(untouched.size(), 1u);
}

TEST(PolygonHelpers, ShortCurveGivesItsEndsAndLongOneFollowsTheCurve) {
  FloatPolygon shortCurve;
  FlattenBezier(&shortCurve, {0, 0}, {0.1f, 0}, {0.2f, 0}, {0.3f, 0});
  ASSERT_EQ(shortCurve.size(), 2u);
  EXPECT_FLOAT_EQ(shortCurve[1].x, 0.3f);

  // A quarter circle of radius 100 as one Bezier segment, scaled through
  // the matrix: the area of the closed figure is close to the quarter disc
  // (the steps stop short of the curve's end by less than one step).
  const float k = 55.228f;
  const CPdfiumPathData arc = Figure({{0, 0, kMove}, {100, 0, kLine}, {100, k, kCurve}, {k, 100, kCurve},
                                      {0, 100, kCurve, true}});
  IntPathList paths;
  ASSERT_TRUE(PathToIntPaths(&paths, arc, CPdfiumMatrix(2, 0, 0, 2, 0, 0)));
  const double quarter = M_PI * 200.0 * 200.0 / 4.0 * 10000.0;
  EXPECT_NEAR(PolygonsArea(paths), quarter, quarter * 0.01);
  EXPECT_LT(PolygonsArea(paths), quarter);
}

TEST(PolygonHelpers, ClipperIntersectsUnitesAndIsReused) {
  CPolygonClipper clipper;
  IntPathList a, b, c, result;
  RectToIntPath(&a, CPdfiumRect::FromLRBT(0, 10, 0, 10));
  RectToIntPath(&b, CPdfiumRect::FromLRBT(20, 30, 0, 10));
  RectToIntPath(&c, CPdfiumRect::FromLRBT(5, 15, 0, 10));
  ClipPolygons(&clipper, a, b, &result, kClipIntersection, kFillNonZero, kFillNonZero);
  EXPECT_TRUE(result.empty());
  EXPECT_EQ(PolygonsArea(result), 0.0);
  ClipPolygons(&clipper, a, c, &result, kClipIntersection, kFillEvenOdd, kFillEvenOdd);
  EXPECT_DOUBLE_EQ(PolygonsArea(result), 500000.0);
  ClipPolygons(&clipper, a, c, &result, kClipUnion, kFillNonZero, kFillNonZero);
  EXPECT_DOUBLE_EQ(PolygonsArea(result), 1500000.0);
  ClipPolygons(&clipper, IntPathList{}, a, &result, kClipUnion, kFillEvenOdd, kFillNonZero);
  EXPECT_DOUBLE_EQ(PolygonsArea(result), 1000000.0);
}

TEST(PolygonHelpersHostile, HugeAndNonFiniteCoordinatesStayInRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ScaleToInt(nan), 0);
  EXPECT_GT(ScaleToInt(inf), 0);
  EXPECT_LT(ScaleToInt(-1e30f), 0);
  CPolygonClipper clipper;
  IntPathList a, b, result;
  RectToIntPath(&a, CPdfiumRect::FromLRBT(-inf, inf, nan, 1e30f));
  RectToIntPath(&b, CPdfiumRect::FromLRBT(0, 10, 0, 10));
  ClipPolygons(&clipper, a, b, &result, kClipIntersection, kFillNonZero, kFillNonZero);
  EXPECT_TRUE(std::isfinite(PolygonsArea(result)));
  // A curve of enormous or undefined length ends after bounded steps.
  FloatPolygon curve;
  FlattenBezier(&curve, {0, 0}, {1e30f, 0}, {-1e30f, 1e30f}, {0, 1});
  EXPECT_LE(curve.size(), 1030u);
  curve.clear();
  FlattenBezier(&curve, {0, 0}, {nan, 0}, {0, 0}, {0, 1});
  EXPECT_EQ(curve.size(), 2u);
  // A Bezier point cut short by the end of the path.
  FloatPolygonList polygons;
  EXPECT_EQ(PathToPolygons(&polygons, Figure({{0, 0, kMove}, {5, 5, kCurve}})), 1u);
}

}  // namespace
