// The stroke clipper on small paths: lines along, across, into and out of
// the rectangle, a diagonal through two corners, and a circle of Bezier
// curves whose outside arcs stay curves split at the border.

#include "hostapi/redaction/stroke_clipper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const PdfRect kBox{100, 200, 100, 200};

RedactionPointList Line(float x0, float y0, float x1, float y1) { return {{x0, y0, 6}, {x1, y1, 2}}; }

bool StrictlyInside(float x, float y) { return x > 100.01f && x < 199.99f && y > 100.01f && y < 199.99f; }

TEST(StrokeClipper, LinesKeepWhatLiesOutside) {
  struct Case {
    const char* name;
    RedactionPointList in;
    RedactionPointList expected;
  };
  const Case cases[] = {
      {"along the top edge", Line(50, 200, 250, 200), Line(50, 200, 250, 200)},
      {"across", Line(50, 150, 250, 150), {{50, 150, 6}, {100, 150, 2}, {200, 150, 6}, {250, 150, 2}}},
      {"inside to outside", Line(150, 150, 250, 150), Line(200, 150, 250, 150)},
      {"outside to inside", Line(150, 50, 150, 150), Line(150, 50, 150, 100)},
      {"wholly inside", Line(120, 120, 180, 180), {}},
      {"outside", Line(0, 0, 50, 300), Line(0, 0, 50, 300)},
      // Through two opposite corners: the part inside goes as well.
      {"corner to corner", Line(50, 50, 250, 250), {{50, 50, 6}, {100, 100, 2}, {200, 200, 6}, {250, 250, 2}}},
  };
  for (const Case& c : cases) {
    RedactionPointList out;
    ClipStroke(c.in, kBox, &out);
    ASSERT_EQ(out.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_NEAR(out[i].x, c.expected[i].x, 0.01) << c.name << " point " << i;
      EXPECT_NEAR(out[i].y, c.expected[i].y, 0.01) << c.name << " point " << i;
      EXPECT_EQ(out[i].flag, c.expected[i].flag) << c.name << " point " << i;
    }
  }
}

TEST(StrokeClipper, ClosingPointClosesTheFigureWithALine) {
  // A triangle closed by its last point; the closing edge crosses the box.
  const RedactionPointList in{{50, 150, 6}, {50, 300, 2}, {250, 150, 3}};
  RedactionPointList out;
  ClipStroke(in, kBox, &out);
  for (const RedactionPoint& p : out) {
    EXPECT_FALSE(StrictlyInside(p.x, p.y));
    EXPECT_EQ(p.flag & 1, 0u);
  }
  // The closing edge from (250, 150) back to (50, 150) is cut at 200 and 100.
  bool sawRight = false, sawLeft = false;
  for (const RedactionPoint& p : out) {
    if (std::fabs(p.y - 150) < 0.01f && std::fabs(p.x - 200) < 0.01f) sawRight = true;
    if (std::fabs(p.y - 150) < 0.01f && std::fabs(p.x - 100) < 0.01f) sawLeft = true;
  }
  EXPECT_TRUE(sawRight && sawLeft);
}

TEST(StrokeClipper, CircleKeepsItsOutsideArcsAsCurvesSplitAtTheBorder) {
  // A circle of radius 60 around (200, 150): the box cuts off its left part.
  const float k = 0.5523f * 60;
  const RedactionPointList in{{260, 150, 6},     {260, 150 + k, 4}, {200 + k, 210, 4}, {200, 210, 4},
                         {200 - k, 210, 4}, {140, 150 + k, 4}, {140, 150, 4},     {140, 150 - k, 4},
                         {200 - k, 90, 4},  {200, 90, 4},      {200 + k, 90, 4},  {260, 150 - k, 4},
                         {260, 150, 4}};
  RedactionPointList out;
  ClipStroke(in, kBox, &out);
  ASSERT_FALSE(out.empty());
  size_t curves = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_TRUE(out[i].flag == 6 || out[i].flag == 4) << i;
    if (out[i].flag == 4) ++curves;
  }
  EXPECT_EQ(curves % 3, 0u);
  // Every end point of a piece lies outside the box or on its border, and
  // the cuts lie on the top and bottom edges, within a tenth of a step.
  bool cutAtBorder = false;
  for (size_t i = 0; i < out.size(); ++i) {
    const bool endPoint = out[i].flag == 6 || (i >= 3 && out[i].flag == 4 && out[i - 1].flag == 4 &&
                                                 out[i - 2].flag == 4 && (i + 1 == out.size() || out[i + 1].flag == 6));
    if (!endPoint) continue;
    EXPECT_FALSE(StrictlyInside(out[i].x, out[i].y)) << i;
    if ((std::fabs(out[i].y - 200) < 0.2f || std::fabs(out[i].y - 100) < 0.2f) && out[i].x > 140 && out[i].x < 200)
      cutAtBorder = true;
  }
  EXPECT_TRUE(cutAtBorder);
}

TEST(StrokeClipper, HostileCurveEndsAfterBoundedSampling) {
  // Control points far away would ask for billions of samples.
  const RedactionPointList in{{0, 0, 6}, {1e9f, 1e9f, 4}, {-1e9f, 1e9f, 4}, {300, 0, 4}};
  RedactionPointList out;
  ClipStroke(in, kBox, &out);
  EXPECT_LT(out.size(), 20000u);
  const RedactionPointList nan{{0, 0, 6}, {NAN, 1, 4}, {1, NAN, 4}, {150, 150, 4}};
  ClipStroke(nan, kBox, &out);
  SUCCEED();
}

}  // namespace
