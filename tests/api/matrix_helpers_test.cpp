#include "api/matrix_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectMatrix(const CPdfiumMatrix& m, float a, float b, float c, float d, float e, float f) {
  EXPECT_FLOAT_EQ(m.a, a);
  EXPECT_FLOAT_EQ(m.b, b);
  EXPECT_FLOAT_EQ(m.c, c);
  EXPECT_FLOAT_EQ(m.d, d);
  EXPECT_FLOAT_EQ(m.e, e);
  EXPECT_FLOAT_EQ(m.f, f);
}

TEST(MatrixHelpers, Invert) {
  CPdfiumMatrix out;
  InvertMatrix(&out, CPdfiumMatrix(2, 0, 0, 4, 10, 20));
  ExpectMatrix(out, 0.5f, 0, 0, 0.25f, -5, -5);
  const CPdfiumMatrix singular(0, 0, 3, 4, 5, 6);  // a = b = 0
  InvertMatrix(&out, singular);
  EXPECT_EQ(out, singular);
  InvertMatrix(&out, CPdfiumMatrix(0, 1, -1, 0, 3, 4));  // quarter turn
  ExpectMatrix(out, 0, -1, 1, 0, -4, 3);
  InvertMatrix(nullptr, singular);
}

TEST(MatrixHelpers, MapRectToRect) {
  const struct {
    CPdfiumRect destination, source;
    float a, d, e, f;
  } cases[] = {
      {CPdfiumRect::FromLRBT(0, 200, 0, 100), CPdfiumRect::FromLRBT(0, 100, 0, 50), 2, 2, 0, 0},
      {CPdfiumRect::FromLRBT(10, 20, 30, 40), CPdfiumRect::FromLRBT(5, 5, 0, 10), 1, 1, 5, 30},
      // Left 10, right 0 is normalised to 0..10.
      {CPdfiumRect::FromLRBT(0, 20, 0, 20), CPdfiumRect::FromLRBT(10, 0, 0, 10), 2, 2, 0, 0},
      {CPdfiumRect::FromLRBT(100, 0, 0, 50), CPdfiumRect::FromLRBT(0, 50, 0, 50), 2, 1, 0, 0},
      // A width of exactly 0.001 is divided by; below it keeps the scale 1.
      {CPdfiumRect::FromLRBT(0, 1, 0, 1), CPdfiumRect::FromLRBT(0, 0.001f, 0, 0.0009f),
       1.0f / 0.001f, 1, 0, 0},
  };
  for (const auto& c : cases) {
    CPdfiumMatrix out(9, 9, 9, 9, 9, 9);
    MapRectToRect(&out, c.destination, c.source);
    ExpectMatrix(out, c.a, 0, 0, c.d, c.e, c.f);
  }
}

TEST(MatrixHelpers, ConcatAppliesFirstThenSecond) {
  CPdfiumMatrix out;
  ConcatMatrix(&out, CPdfiumMatrix(1, 0, 0, 1, 1, 0), CPdfiumMatrix(2, 0, 0, 2, 0, 0));
  CPdfiumPoint p = out.Transform(CPdfiumPoint{0, 0});
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 0);
  ConcatMatrix(&out, CPdfiumMatrix(1, 2, 3, 4, 5, 6), CPdfiumMatrix(7, 8, 9, 10, 11, 12));
  ExpectMatrix(out, 25, 28, 57, 64, 100, 112);
}

TEST(MatrixHelpers, TransformRectsMapsEveryCornerBox) {
  CPdfiumRect rects[2] = {CPdfiumRect::FromLRBT(0, 10, 0, 20), CPdfiumRect::FromLRBT(1, 2, 3, 4)};
  TransformRects(CPdfiumMatrix(0, 1, -1, 0, 100, 0), rects, 2);  // quarter turn, moved right
  EXPECT_EQ(rects[0], CPdfiumRect::FromLRBT(80, 100, 0, 10));
  EXPECT_EQ(rects[1], CPdfiumRect::FromLRBT(96, 97, 1, 2));
  TransformRects(CPdfiumMatrix(), nullptr, 3);
}

}  // namespace
