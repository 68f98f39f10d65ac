/*
 * Builds frames, rotations and line equations from direction vectors and points. Axis-aligned
 * input is caught by tolerance tests first and gets matrices with exact entries of 0, 1 or -1, or
 * axis-aligned lines, so trigonometric rounding touches only slanted input. Directions are not
 * normalised beforehand, and the cross-product tests therefore scale with vector length.
 */
#include "textedit/layout/base/direction_geometry.h"

#include <cmath>

namespace textedit {

namespace {

float Cross(const CDirection& u, const CDirection& v) { return u.x * v.y - u.y * v.x; }

// The angle of q against +x, negative below the x axis.
float AngleOf(const CDirection& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y);
  // The acos covers 0 to pi only, hence the sign step: (0, -2) gives pi/2, then -pi/2. A zero
  // vector divides 0 by 0 and gives NaN.
  float theta = std::acos(q.x / length);
  if (q.y < 0) theta = -theta;
  return theta;
}

CPdfiumMatrix InverseOrIdentity(const CPdfiumMatrix& m) {
  const float det = m.a * m.d - m.b * m.c;
  if (det == 0.0f) return CPdfiumMatrix();
  return m.GetInverse();
}

}  // namespace

void CopyRect(CPdfiumRect* destination, const CPdfiumRect& source) { *destination = source; }

bool RectContainsNormalized(const CPdfiumRect& outer, const CPdfiumRect& inner) {
  CPdfiumRect o = outer;
  CPdfiumRect i = inner;
  o.Normalize();
  i.Normalize();
  return i.left >= o.left && i.right <= o.right && i.bottom >= o.bottom && i.top <= o.top;
}

bool AreDirectionsParallel(const CDirection& u, const CDirection& v) {
  return std::fabs(Cross(u, v)) < kParallelTolerance;
}

bool AreDirectionsSame(const CDirection& u, const CDirection& v) {
  if (!AreDirectionsParallel(u, v)) return false;
  return (u.y > 0) == (v.y > 0) && (u.x > 0) == (v.x > 0);
}

CPdfiumMatrix MakeDirectionTransform(const CDirectionVectors& vectors) {
  const CDirection& u = vectors.xAxis;
  const CDirection& v = vectors.advance;
  const CDirection& w = vectors.yAxis;
  const bool parallel = std::fabs(Cross(u, v)) < kParallelTolerance;
  // The up side is judged by the x axis unless that runs along the advance, as in horizontal
  // writing, where it tells nothing about up; then the y axis is used.
  const CDirection& r = parallel ? w : u;
  if (std::fabs(v.y) <= kAxisTolerance) {
    return CPdfiumMatrix(v.x < 0 ? -1.0f : 1.0f, 0, 0, r.y < 0 ? -1.0f : 1.0f, 0, 0);
  }
  if (std::fabs(v.x) <= kAxisTolerance) {
    // For advance (0, -1) and x axis (1, 0) this is (0, 1, -1, 0): the advance maps to (1, 0) and
    // the x axis to (0, 1).
    return CPdfiumMatrix(0, r.x < 0 ? -1.0f : 1.0f, v.y < 0 ? -1.0f : 1.0f, 0, 0, 0);
  }
  const float t = std::acos(v.x / std::sqrt(v.x * v.x + v.y * v.y));
  // Negates the angle of v: (1, 1) lies at 45 degrees and is turned by -45 onto +x.
  const float angle = v.y >= 0 ? -t : t;
  CPdfiumMatrix m;
  m.Rotate(angle);
  const CDirection up = m.TransformVector(parallel ? w : u);
  // The mirror is applied after the rotation and changes y alone, so the advance stays on +x.
  if (up.y < 0) m.Scale(1.0f, -1.0f);
  return m;
}

void TransformDirectionVectors(CDirectionVectors* vectors, const CPdfiumMatrix& m) {
  vectors->xAxis = m.TransformVector(vectors->xAxis);
  vectors->yAxis = m.TransformVector(vectors->yAxis);
  vectors->advance = m.TransformVector(vectors->advance);
}

CPdfiumMatrix RotationBetweenDirections(const CDirection& u, const CDirection& v) {
  const float dot = v.x * u.x + v.y * u.y;
  const float difference = AngleOf(u) - AngleOf(v);
  if (std::fabs(dot) > kAxisTolerance) {
    if (std::fabs(Cross(u, v)) > kAxisTolerance) {
      CPdfiumMatrix m;
      m.Rotate(difference);
      return m;
    }
    // A non-zero dot product without a cross product means parallel, taken as opposite, hence the
    // half turn; equal directions would be reversed here too.
    return CPdfiumMatrix(-1, 0, 0, -1, 0, 0);
  }
  if (difference > 0) return CPdfiumMatrix(0, 1, -1, 0, 0, 0);
  return CPdfiumMatrix(0, -1, 1, 0, 0, 0);
}

CPdfiumMatrix RotationForAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  // Brings -90 to 270 and so to case 3; a tiny negative angle can round to 360, which gives 4
  // below and the identity.
  if (a < 0) a += 360.0f;
  if (std::fabs(std::fmod(a, 90.0f)) > kAxisTolerance) {
    const float radians = static_cast<float>(static_cast<double>(degrees) * 3.141592653589793 / 180.0);
    return CPdfiumMatrix(std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0);
  }
  switch (static_cast<int>(a) / 90) {
    case 1:
      return CPdfiumMatrix(0, 1, -1, 0, 0, 0);
    case 2:
      return CPdfiumMatrix(-1, 0, 0, -1, 0, 0);
    case 3:
      return CPdfiumMatrix(0, -1, 1, 0, 0, 0);
    default:
      return CPdfiumMatrix();
  }
}

CPdfiumMatrix RebaseTransform(const CPdfiumMatrix& frame, const CPdfiumMatrix& transform, const CPdfiumMatrix& next) {
  return InverseOrIdentity(frame) * transform * next;
}

void MapRectCornersToFrame(const CPdfiumRect& rect, const CPdfiumMatrix& m, CPdfiumPoint corners[4]) {
  const CPdfiumMatrix inverse = InverseOrIdentity(m);
  corners[0] = inverse.Transform({rect.left, rect.bottom});
  corners[1] = inverse.Transform({rect.left, rect.top});
  corners[2] = inverse.Transform({rect.right, rect.top});
  corners[3] = inverse.Transform({rect.right, rect.bottom});
}

CLineEquation LineThroughPoints(const CPdfiumPoint& p, const CPdfiumPoint& q) {
  if (std::fabs(p.x - q.x) < kAxisTolerance) return {1, 0, -p.x};
  if (std::fabs(p.y - q.y) < kAxisTolerance) return {0, 1, -p.y};
  // The products are formed in double because they can nearly cancel. For (1, 1) and (3, 5), c = 2
  // - 4 = -2 and the line is 4x - 2y - 2 = 0.
  const double c = static_cast<double>(p.y) * (static_cast<double>(q.x) - p.x) +
                   static_cast<double>(p.x) * (static_cast<double>(p.y) - q.y);
  return {q.y - p.y, p.x - q.x, static_cast<float>(c)};
}

CPdfiumPoint IntersectLines(const CLineEquation& l1, const CLineEquation& l2) {
  const double a1 = l1.a, b1 = l1.b, c1 = l1.c, a2 = l2.a, b2 = l2.b, c2 = l2.c;
  const double x = (b1 * c2 - b2 * c1) / (a1 * b2 - a2 * b1);
  const double y = (a1 * c2 - a2 * c1) / (a2 * b1 - a1 * b2);
  return {static_cast<float>(x), static_cast<float>(y)};
}

CLineEquation PerpendicularLineThrough(const CLineEquation& line, const CPdfiumPoint& p) {
  if (std::fabs(line.a) <= kAxisTolerance) return {1, 0, -p.x};
  if (std::fabs(line.b) <= kAxisTolerance) return {0, 1, -p.y};
  // The normal is turned by a quarter, and c is chosen so that p lies on the result: 4x - 2y - 2 =
  // 0 through (1, 1) gives 2x + 4y - 6 = 0.
  const double c = static_cast<double>(line.b) * p.x - static_cast<double>(line.a) * p.y;
  return {-line.b, line.a, static_cast<float>(c)};
}

}  // namespace textedit
