#pragma once

namespace raster {

// A point in a context's user space.
struct Point {
  double x = 0;
  double y = 0;
};

// The 2 x 3 affine matrix shared by paths and contexts: a point (x, y) maps
// to (a x + c y + tx, b x + d y + ty).
struct AffineMatrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineMatrix Identity() { return {}; }
  static AffineMatrix Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static AffineMatrix Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  // Counter-clockwise rotation by the angle in radians (y up).
  static AffineMatrix Rotation(double radians);

  // This matrix followed by next: Then(next).Apply(p) == next.Apply(Apply(p)).
  AffineMatrix Then(const AffineMatrix& next) const;

  // The inverse in *out; false (and *out unchanged) when the matrix is
  // singular or not finite.
  bool Invert(AffineMatrix* out) const;

  Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

}  // namespace raster
