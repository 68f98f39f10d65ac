// The geometry helpers and the identity casts between the public and the
// platform records.

#include "hostapi/base/geometry_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hostapi/base/geometry_casts.h"

namespace {

// Rectangles in these tests are written in field order: left, right, bottom, top. {0, 4, 0, 2} is
// therefore 4 wide and 2 high.
void ExpectRect(const PdfRect& actual, const PdfRect& expected) {
  EXPECT_FLOAT_EQ(actual.left, expected.left);
  EXPECT_FLOAT_EQ(actual.right, expected.right);
  EXPECT_FLOAT_EQ(actual.bottom, expected.bottom);
  EXPECT_FLOAT_EQ(actual.top, expected.top);
}

TEST(GeometryCasts, RecordsCrossUnchanged) {
  // Each field has a different value, so two swapped fields would show.
  const CPdfiumRect engine = CPdfiumRect::FromLRBT(1, 2, 3, 4);
  const PdfRect rect = CastToPublicRect(engine);
  ExpectRect(rect, {1, 2, 3, 4});
  EXPECT_EQ(CastToEngineRect(rect), engine);
  const PdfMatrix matrix = CastToPublicMatrix(CPdfiumMatrix(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(matrix.c, 3);
  EXPECT_EQ(matrix.f, 6);
  EXPECT_EQ(CastToEngineMatrix(matrix).e, 5);
  EXPECT_EQ(CastToEnginePoint(PdfPoint{7, 8}), CPdfiumPoint(7, 8));
}

TEST(GeometryHelpers, TransformsWithAndWithoutTranslation) {
  // A point maps to x' = a*x + c*y + e and y' = b*x + d*y + f, so (2, 3) gives -3 + 10 = 7 and 2 +
  // 20 = 22. A vector leaves out e and f and gives (-3, 2).
  const PdfMatrix rotateAndMove{0, 1, -1, 0, 10, 20};  // a quarter turn, then (10, 20)
  const PdfPoint point = TransformPoint(rotateAndMove, {2, 3});
  EXPECT_FLOAT_EQ(point.x, 7);
  EXPECT_FLOAT_EQ(point.y, 22);
  const PdfPoint vector = TransformVector(rotateAndMove, {2, 3});
  EXPECT_FLOAT_EQ(vector.x, -3);
  EXPECT_FLOAT_EQ(vector.y, 2);
  PdfPoint points[2] = {{2, 3}, {0, 0}};
  TransformPoints(rotateAndMove, points, 2);
  EXPECT_FLOAT_EQ(points[1].x, 10);
  // The array is changed in place, so this call starts from (7, 22), the result of the one before,
  // and gives x = -22. The count of 1 leaves the second point out.
  TransformVectors(rotateAndMove, points, 1);
  EXPECT_FLOAT_EQ(points[0].x, -22);
  // A null array is left alone whatever the count says.
  TransformPoints(rotateAndMove, nullptr, 5);
  // The rectangle holding the mapped corners, normalised.
  ExpectRect(TransformRect(rotateAndMove, {0, 4, 0, 2}), {8, 10, 20, 24});
  // The corners map to x 10 or 8 and y 20 or 24, which gives left 8, right 10, bottom 20, top 24.
  // Both spellings differ only in argument order.
  ExpectRect(TransformRectByMatrix({0, 4, 0, 2}, rotateAndMove), {8, 10, 20, 24});
}

TEST(GeometryHelpers, IntersectionsOfNormalisedRectangles) {
  const struct {
    PdfRect a, b;
    bool meet;
    PdfRect common;
  } cases[] = {
      {{0, 10, 0, 10}, {5, 15, 5, 15}, true, {5, 10, 5, 10}},
      {{10, 0, 10, 0}, {5, 15, 5, 15}, true, {5, 10, 5, 10}},  // reversed edges are normalised
      {{0, 10, 0, 10}, {10, 20, 0, 10}, true, {10, 10, 0, 10}},  // touching counts
      {{0, 10, 0, 10}, {11, 20, 0, 10}, false, {0, 0, 0, 0}},
      {{0, 10, 0, 10}, {0, 10, 12, 20}, false, {0, 0, 0, 0}},
  };
  // Rectangles that only touch share one of zero width, and disjoint ones give all zeros, so
  // RectsIntersect is what tells a shared edge from no contact.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.left << " " << c.a.right << " / " << c.b.left << " " << c.b.bottom);
    EXPECT_EQ(RectsIntersect(c.a, c.b), c.meet);
    ExpectRect(IntersectRect(c.a, c.b), c.common);
  }
}

TEST(GeometryHelpers, OriginSizeFormsAndOffsets) {
  ExpectRect(RectFromOriginSize({1, 2, 3, 4}), {1, 4, 2, 6});
  ExpectRect(RectFromIntOriginSize({-1, 2, 3, 4}), {-1, 2, 2, 6});
  // The edges are reversed here: the origin keeps left 5 and bottom 8 as given, while width and
  // height are absolute differences, 4 and 6.
  const PdfOriginSize box = OriginSizeFromRect({5, 1, 8, 2});
  EXPECT_FLOAT_EQ(box.x, 5);
  EXPECT_FLOAT_EQ(box.y, 8);
  EXPECT_FLOAT_EQ(box.width, 4);
  EXPECT_FLOAT_EQ(box.height, 6);
  // The size is truncated after subtracting: 2.9 + 1.7 = 4.6 gives 4, where truncated edges would
  // give 3.
  const PdfIntOriginSize whole = IntOriginSizeFromRect({-1.7f, 2.9f, 0.5f, 3.99f});
  EXPECT_EQ(whole.x, -1);  // toward zero
  EXPECT_EQ(whole.width, 4);
  EXPECT_EQ(whole.height, 3);
  // Values no 32-bit integer holds saturate instead of overflowing.
  const PdfIntOriginSize hostile = IntOriginSizeFromRect({-1e30f, 1e30f, NAN, 0});
  EXPECT_EQ(hostile.x, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(hostile.width, std::numeric_limits<int32_t>::max());
  // The bottom edge is not a number, which becomes 0.
  EXPECT_EQ(hostile.y, 0);
  ExpectRect(OffsetRect({0, 1, 2, 3}, 10, 20), {10, 11, 22, 23});
  ExpectRect(OffsetRect({0, 1, 2, 3}, PdfPoint{-1, -2}), {-1, 0, 0, 1});
  const PdfPoint moved = OffsetPoint(OffsetPoint({1, 1}, 2, 3), PdfPoint{1, 1});
  EXPECT_FLOAT_EQ(moved.x, 4);
  EXPECT_FLOAT_EQ(moved.y, 5);
}

}  // namespace
