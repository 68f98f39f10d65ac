#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_round.h"

namespace {

CPdfiumRect R(float l, float r, float b, float t) { return CPdfiumRect::FromLRBT(l, r, b, t); }

}  // namespace

TEST(RectTest, NamedConstructorsMapEachOrder) {
  EXPECT_EQ(CPdfiumRect::FromPdfArray(1, 2, 3, 4), R(1, 3, 2, 4));
  EXPECT_EQ(CPdfiumRect::FromLTRB(1, 4, 3, 2), R(1, 3, 2, 4));
  EXPECT_EQ(CPdfiumRect::FromLRTB(1, 3, 4, 2), R(1, 3, 2, 4));
  EXPECT_EQ(CPdfiumRect::FromOriginSize(1, 2, 2, 2), R(1, 3, 2, 4));
}

TEST(RectTest, IntersectUnionContainsOnEdges) {
  struct Row {
    CPdfiumRect a, b, intersection, unionRect;
  };
  const Row rows[] = {
      {R(0, 10, 0, 10), R(5, 15, 5, 15), R(5, 10, 5, 10), R(0, 15, 0, 15)},
      // Disjoint rectangles intersect to all zeros.
      {R(0, 1, 0, 1), R(2, 3, 2, 3), R(0, 0, 0, 0), R(0, 3, 0, 3)},
      // Touching edges leave a degenerate rectangle, not zeros.
      {R(0, 1, 0, 1), R(1, 2, 0, 1), R(1, 1, 0, 1), R(0, 2, 0, 1)},
      // Both are normalised first.
      {R(10, 0, 10, 0), R(5, 15, 5, 15), R(5, 10, 5, 10), R(0, 15, 0, 15)},
  };
  for (const Row& row : rows) {
    CPdfiumRect i = row.a;
    i.Intersect(row.b);
    EXPECT_EQ(i, row.intersection);
    CPdfiumRect u = row.a;
    u.Union(row.b);
    EXPECT_EQ(u, row.unionRect);
  }
  CPdfiumRect box = R(0, 10, 0, 10);
  EXPECT_TRUE(box.Contains(R(0, 10, 0, 10)));
  EXPECT_TRUE(box.Contains(CPdfiumPoint(10, 0)));
  EXPECT_FALSE(box.Contains(CPdfiumPoint(10.001f, 0)));
  EXPECT_FALSE(box.Contains(R(-1, 5, 0, 5)));
  EXPECT_TRUE(R(10, 0, 10, 0).Contains(R(2, 3, 2, 3)));
}

TEST(RectTest, OuterAndClosestRects) {
  CPdfiumIntRect outer = R(0.2f, 9.8f, -0.5f, 3.0f).GetOuterRect();
  EXPECT_EQ(outer, (CPdfiumIntRect{0, 10, -1, 3}));
  // Saturates instead of overflowing.
  CPdfiumIntRect huge = R(-1e30f, 1e30f, 0, 1).GetOuterRect();
  EXPECT_EQ(huge.left, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(huge.right, std::numeric_limits<int32_t>::max());

  struct Row {
    float start, end;
    int32_t first, last;
  };
  const Row rows[] = {
      {0.2f, 10.2f, 0, 10},   // floor start is closer
      {0.8f, 10.8f, 1, 11},   // ceiling start is closer
      {0.5f, 10.5f, 0, 10},   // a tie takes the floor
      {0.3f, 10.9f, 0, 11},   // length ceil(10.6) = 11
      {2.0f, 2.0f, 2, 2},
  };
  for (const Row& row : rows) {
    CPdfiumIntRect r = R(row.start, row.end, row.start, row.end).GetClosestRect();
    EXPECT_EQ(r.left, row.first) << row.start;
    EXPECT_EQ(r.right, row.last) << row.start;
    EXPECT_EQ(r.bottom, row.first);
    EXPECT_EQ(r.top, row.last);
  }
}

TEST(MatrixTest, ConcatenationAppliesLeftFirst) {
  CPdfiumMatrix scale(2, 0, 0, 2, 0, 0);
  CPdfiumMatrix move(1, 0, 0, 1, 10, 0);
  CPdfiumPoint p = (scale * move).Transform({1, 1});
  EXPECT_EQ(p, CPdfiumPoint(12, 2));
  CPdfiumMatrix m = scale;
  m.Concat(move);
  EXPECT_EQ(m, scale * move);
  m = scale;
  m.ConcatBefore(move);
  EXPECT_EQ(m.Transform({1, 1}), CPdfiumPoint(22, 2));
}

TEST(MatrixTest, InverseOfSingularIsIdentity) {
  EXPECT_TRUE(CPdfiumMatrix(1, 2, 2, 4, 5, 6).GetInverse().IsIdentity());
  EXPECT_TRUE(CPdfiumMatrix(0, 0, 0, 0, 0, 0).GetInverse().IsIdentity());
  CPdfiumMatrix m(2, 1, -1, 3, 7, -4);
  CPdfiumPoint p = (m * m.GetInverse()).Transform({3, 5});
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, 5, 1e-5);
  // A determinant too small for float still gives a finite inverse or the identity.
  CPdfiumMatrix tiny(1e-30f, 0, 0, 1e-30f, 0, 0);
  CPdfiumMatrix inverse = tiny.GetInverse();
  EXPECT_TRUE(inverse.IsIdentity() || std::isfinite(inverse.a));
}

TEST(MatrixTest, MappingsAndTests) {
  CPdfiumMatrix rotate(0, 1, -1, 0, 0, 0);  // a quarter turn
  EXPECT_TRUE(rotate.Is90Rotated());
  EXPECT_FALSE(CPdfiumMatrix().Is90Rotated());
  EXPECT_FALSE(CPdfiumMatrix(0.01f, 1, -1, 0, 0, 0).Is90Rotated());
  EXPECT_TRUE(CPdfiumMatrix(0.0009f, 1, -1, 0.0009f, 0, 0).Is90Rotated());

  EXPECT_EQ(rotate.TransformRect(R(0, 2, 0, 1)), R(-1, 0, 0, 2));
  CPdfiumMatrix m(3, 4, 0, 2, 5, 5);
  EXPECT_FLOAT_EQ(m.TransformDistance(2), 2 * (5 + 2) / 2.0f);
  EXPECT_EQ(m.TransformVector({1, 0}), CPdfiumPoint(3, 4));
  EXPECT_EQ(m.Transform({1, 0}), CPdfiumPoint(8, 9));
}

TEST(RoundTest, HalvesAwayFromZeroAndSaturates) {
  struct Row {
    float in;
    int32_t out;
  };
  const Row rows[] = {{0.5f, 1},  {-0.5f, -1}, {1.49f, 1}, {-1.5f, -2}, {2.5f, 3},
                      {0.0f, 0},  {1e20f, std::numeric_limits<int32_t>::max()},
                      {-1e20f, std::numeric_limits<int32_t>::min()},
                      {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Row& row : rows) EXPECT_EQ(PdfiumRound(row.in), row.out) << row.in;
}
