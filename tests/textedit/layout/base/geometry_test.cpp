// The direction frame, rotations, lines and script conversion, against
// values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/text_attribute_record.h"

namespace textedit {
namespace {

// Compares exactly and also requires a zero offset, so it suits only frames and rotations whose
// entries come out as whole numbers.
void ExpectMatrix(const CPdfiumMatrix& m, float a, float b, float c, float d) {
  EXPECT_EQ(m.a, a);
  EXPECT_EQ(m.b, b);
  EXPECT_EQ(m.c, c);
  EXPECT_EQ(m.d, d);
  EXPECT_EQ(m.e, 0.0f);
  EXPECT_EQ(m.f, 0.0f);
}

TEST(DirectionGeometry, FrameOfEachWritingDirection) {
  const struct {
    CDirectionVectors vectors;
    float a, b, c, d;
  } cases[] = {
      {{{1, 0}, {1, 0}, {0, 1}}, 1, 0, 0, 1},     // upright
      {{{0, 1}, {0, 1}, {-1, 0}}, 0, -1, 1, 0},   // turned by 90 degrees
      {{{1, 0}, {0, -1}, {0, 1}}, 0, 1, -1, 0},   // vertical writing
      {{{1, 0}, {1, 0}, {0, -1}}, 1, 0, 0, -1},   // mirrored, y down
      {{{-1, 0}, {-1, 0}, {0, -1}}, -1, 0, 0, -1},  // upside down
  };
  // A vector maps to x' = a x + c y and y' = b x + d y. For vertical writing the advance (0, -1)
  // gives x' = -1 x -1 = 1 and y' = 0, so text runs along positive x in every frame.
  for (const auto& c : cases) ExpectMatrix(MakeDirectionTransform(c.vectors), c.a, c.b, c.c, c.d);
}

TEST(DirectionGeometry, ObliqueFrameTurnsTheAdvanceOntoX) {
  // 0.6 and 0.8 make a vector of length 1, so the turned advance must come out as (1, 0).
  const CDirectionVectors v{{0.6f, 0.8f}, {0.6f, 0.8f}, {-0.8f, 0.6f}};
  const CPdfiumMatrix m = MakeDirectionTransform(v);
  const CPdfiumPoint advance = m.TransformVector(v.advance);
  const CPdfiumPoint up = m.TransformVector(v.yAxis);
  EXPECT_NEAR(advance.x, 1.0f, 1e-6);
  EXPECT_NEAR(advance.y, 0.0f, 1e-6);
  EXPECT_GT(up.y, 0.9f);
}

TEST(DirectionGeometry, RotationForAngleIsExactOnQuarterTurns) {
  // 450 is reduced to 90 and -90 is accepted as it stands. The exact comparison matters: a cosine
  // of 90 degrees computed in floating point is tiny but not 0.
  ExpectMatrix(RotationForAngle(450), 0, 1, -1, 0);
  ExpectMatrix(RotationForAngle(-90), 0, -1, 1, 0);
  ExpectMatrix(RotationForAngle(180), -1, 0, 0, -1);
  ExpectMatrix(RotationForAngle(360), 1, 0, 0, 1);
  const CPdfiumMatrix m = RotationForAngle(45);
  EXPECT_NEAR(m.a, 0.70710678f, 1e-6);
  EXPECT_NEAR(m.b, 0.70710678f, 1e-6);
}

TEST(DirectionGeometry, DirectionTestsUseTheirTolerances) {
  EXPECT_TRUE(AreDirectionsParallel({1, 0}, {2, 1e-8f}));
  // Together with the line above this places the tolerance between 1e-8 and 1e-6.
  EXPECT_FALSE(AreDirectionsParallel({1, 0}, {1, 1e-6f}));
  EXPECT_FALSE(AreDirectionsSame({1, 0}, {-1, 0}));
  EXPECT_TRUE(AreDirectionsSame({0, 1}, {0, 2}));
  EXPECT_FALSE(AreDirectionsSame({1, 0}, {1, 1}));
  // A negative zero must not be taken for an opposite sign.
  EXPECT_TRUE(AreDirectionsSame({1, 0}, {1, -0.0f}));
  EXPECT_FALSE(AreDirectionsSame({0, 1}, {0, -1}));
}

TEST(DirectionGeometry, RotationBetweenPerpendicularAndOppositeDirections) {
  // The result turns the second direction onto the first: (1, 0) becomes (a, b) = (0, 1).
  ExpectMatrix(RotationBetweenDirections({0, 1}, {1, 0}), 0, 1, -1, 0);
  ExpectMatrix(RotationBetweenDirections({1, 0}, {0, 1}), 0, -1, 1, 0);
  ExpectMatrix(RotationBetweenDirections({-1, 0}, {1, 0}), -1, 0, 0, -1);
}

TEST(DirectionGeometry, LinesAndTheirCrossing) {
  // A line is a x + b y + c = 0, here x - 2 = 0, so vertical lines need no special form.
  const CLineEquation vertical = LineThroughPoints({2, 3}, {2, 7});
  EXPECT_EQ(vertical.a, 1);
  EXPECT_EQ(vertical.b, 0);
  EXPECT_EQ(vertical.c, -2);
  const CLineEquation diagonal = LineThroughPoints({0, 0}, {1, 1});
  EXPECT_EQ(diagonal.a, 1);
  EXPECT_EQ(diagonal.b, -1);
  EXPECT_EQ(diagonal.c, 0);
  const CPdfiumPoint p = IntersectLines(vertical, diagonal);
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 2);
  const CLineEquation perpendicular = PerpendicularLineThrough(diagonal, {1, 0});
  EXPECT_NEAR(perpendicular.a * 1 + perpendicular.b * 0 + perpendicular.c, 0, 1e-6);
  // Parallel lines cross nowhere.
  const CPdfiumPoint none = IntersectLines(vertical, LineThroughPoints({5, 0}, {5, 1}));
  // Parallel lines are reported through a coordinate that is not finite, which a caller has to
  // test for.
  EXPECT_FALSE(std::isfinite(none.x) && std::isfinite(none.y));
}

TEST(ScriptPosition, NormalToSuperscriptAndBack) {
  CPdfiumPoint p(0, 0);
  float size = 10;
  // The target position comes before the current one. Going to 1 shifts by 0.35 x 10 = 3.5 and
  // scales the size to 6.5; the way back must shift by the restored size, since 0.35 x 6.5 = 2.275
  // would leave y at 1.225.
  ConvertScriptPosition(&p, &size, 1, 0, false);
  EXPECT_NEAR(p.y, 3.5f, 1e-5);
  EXPECT_NEAR(size, 6.5f, 1e-5);
  ConvertScriptPosition(&p, &size, 0, 1, false);
  EXPECT_NEAR(p.y, 0.0f, 1e-5);
  EXPECT_NEAR(size, 10.0f, 1e-5);
  // Subscript to superscript and back, along x for vertical writing.
  ConvertScriptPosition(&p, &size, 2, 0, true);
  // The shift of 0.141 x 10 now acts on x. Going on through position 1 to 0 must end at the start,
  // without an offset left over.
  EXPECT_NEAR(p.x, -1.41f, 1e-5);
  ConvertScriptPosition(&p, &size, 1, 2, true);
  ConvertScriptPosition(&p, &size, 0, 1, true);
  EXPECT_NEAR(p.x, 0.0f, 1e-5);
  EXPECT_NEAR(size, 10.0f, 1e-5);
}

}  // namespace
}  // namespace textedit
