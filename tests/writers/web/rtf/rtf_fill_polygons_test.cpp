// The polygons of a fill: curves flattened within the print's precision,
// one figure per subpath, and nonzero fills kept to the figures that bound
// them, so that an even-odd reader fills the same area.

#include "writers/web/rtf/rtf_fill_polygons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/writers/web/rtf/rtf_curve_figures.h"

namespace {

using rtf_test::Circle;
using Polygon = std::vector<RtfGridPoint>;

// A square from (x0, y0) to (x1, y1), turning one way or the other.
Polygon Square(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool reversed = false) {
  Polygon square{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  if (reversed) square = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  return square;
}

TEST(RtfFillPolygons, NonzeroFillsKeepTheFiguresThatBoundThem) {
  const Polygon outer = Square(0, 0, 100, 100), middle = Square(20, 20, 80, 80), inner = Square(40, 40, 60, 60);
  const Polygon middleBack = Square(20, 20, 80, 80, true), innerBack = Square(40, 40, 60, 60, true);
  struct Case {
    const char* name;
    std::vector<Polygon> in;
    std::vector<Polygon> kept;
  };
  const Case cases[] = {
      {"one square", {outer}, {outer}},
      {"apart, both kept", {outer, Square(200, 0, 300, 100)}, {outer, Square(200, 0, 300, 100)}},
      // Winding 2 inside the inner square is filled as well: read even-odd
      // the inner square would be a hole.
      {"nested the same way: the outer one", {outer, middle}, {outer}},
      {"nested the other way: a hole", {outer, middleBack}, {outer, middleBack}},
      // Windings 1, 2 and 1 from the outside in: all filled.
      {"1, 2, 1", {outer, middle, innerBack}, {outer}},
      // Windings 1, 0 and -1: filled, hole, filled.
      {"1, 0, -1", {outer, middleBack, innerBack}, {outer, middleBack, innerBack}},
      {"figures on a line fill nothing", {outer, {{200, 0}, {300, 0}, {250, 0}}}, {outer}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Polygon> polygons = c.in;
    ASSERT_TRUE(RtfNonzeroBoundaries(&polygons));
    EXPECT_EQ(polygons, c.kept);
  }
}

TEST(RtfFillPolygons, FiguresThatMeetHaveNoEvenOddForm) {
  struct Case {
    const char* name;
    std::vector<Polygon> in;
  };
  const Case cases[] = {
      {"overlapping squares", {Square(0, 0, 100, 100), Square(50, 50, 150, 150)}},
      {"squares sharing a side", {Square(0, 0, 100, 100), Square(100, 0, 200, 100)}},
      {"a corner on another's side", {Square(0, 0, 100, 100), {{100, 50}, {150, 0}, {150, 100}}}},
      {"a bow tie", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}},
      // Back along the side it came: the spike's sides overlap.
      {"a spike", {{{0, 0}, {100, 0}, {100, 100}, {100, 50}, {0, 100}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Polygon> polygons = c.in;
    EXPECT_FALSE(RtfNonzeroBoundaries(&polygons));
    EXPECT_EQ(polygons, c.in) << "left as they were";
  }
}

// Nested squares whose sides all overlap in x: telling that none of them
// meet takes more pair tests than one fill may spend.
TEST(RtfFillPolygons, FillsTooCostlyToTellStayAsTheyAre) {
  std::vector<Polygon> polygons;
  for (int32_t i = 0; i < 3000; ++i) polygons.push_back(Square(i, i, 20000 - i, 20000 - i, i % 2 == 1));
  const std::vector<Polygon> given = polygons;
  EXPECT_FALSE(RtfNonzeroBoundaries(&polygons));
  EXPECT_EQ(polygons, given);
}

TEST(RtfFillPolygons, CurvesAreFlattenedWithinTheFlatness) {
  CRtfFreeShapeElement shape;
  shape.segments = Circle(300, 400, 150);
  const std::vector<CRtfCurveSegment> inner = Circle(300, 400, 50);
  shape.segments.insert(shape.segments.end(), inner.begin(), inner.end());
  std::vector<std::vector<RtfPoint>> figures;
  ASSERT_TRUE(RtfFillFigures(shape, &figures));
  ASSERT_EQ(figures.size(), 2u) << "a segment away from the last end starts a figure";
  // The cubic quarters stray up to 0.03 % of the radius from the circle.
  for (size_t f = 0; f < 2; ++f) {
    const double r = f == 0 ? 150 : 50;
    const std::vector<RtfPoint>& points = figures[f];
    EXPECT_GE(points.size(), 40u);
    for (size_t i = 0; i < points.size(); ++i) {
      const RtfPoint& a = points[i];
      const RtfPoint& b = points[(i + 1) % points.size()];
      EXPECT_NEAR(std::hypot(a.first - 300, a.second - 400), r, 0.0003 * r + 1e-3) << i;
      // The chord's middle, where it strays most.
      const double middle = std::hypot((a.first + b.first) / 2 - 300, (a.second + b.second) / 2 - 400);
      EXPECT_GE(middle, r - 0.0003 * r - kRtfFillFlatness) << i;
    }
  }

  struct Case {
    const char* name;
    float control;
  };
  for (const Case& c : {Case{"a control point far away", 1e30f},
                        Case{"not a number", std::numeric_limits<float>::quiet_NaN()}}) {
    SCOPED_TRACE(c.name);
    CRtfFreeShapeElement hostile;
    hostile.segments = {{{0, 0}, {10, 10}, {{c.control, 5}, {5, 5}}}};
    EXPECT_FALSE(RtfFillFigures(hostile, &figures));
    EXPECT_TRUE(figures.empty());
  }
}

}  // namespace
