#pragma once

// CPdfiumMatrix: a 2x3 affine matrix {a, b, c, d, e, f} that maps (x, y) to
// (a x + c y + e, b x + d y + f), as PDF matrices do.

#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

struct CPdfiumMatrix {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float e = 0.0f;
  float f = 0.0f;

  constexpr CPdfiumMatrix() = default;
  constexpr CPdfiumMatrix(float pa, float pb, float pc, float pd, float pe, float pf)
      : a(pa), b(pb), c(pc), d(pd), e(pe), f(pf) {}

  bool operator==(const CPdfiumMatrix& other) const = default;
  bool IsIdentity() const { return *this == CPdfiumMatrix(); }

  // The matrix that applies this one first and then `next`.
  CPdfiumMatrix operator*(const CPdfiumMatrix& next) const;
  // Makes this matrix apply itself first and then `next`.
  void Concat(const CPdfiumMatrix& next) { *this = *this * next; }
  // Makes this matrix apply `first` before itself.
  void ConcatBefore(const CPdfiumMatrix& first) { *this = first * *this; }

  // The inverse; the identity when the matrix is singular (or the inverse
  // is not finite).
  CPdfiumMatrix GetInverse() const;

  // Follows this matrix by a translation, a scaling or a rotation
  // (counter-clockwise, in radians).
  void Translate(float x, float y);
  void Scale(float sx, float sy);
  void Rotate(float radians);

  // True for a quarter turn: |b| > 1000 |a| and |c| > 1000 |d|.
  bool Is90Rotated() const;
  // Lengths of the images of the unit vectors: |(a, b)| and |(c, d)|.
  float GetXUnit() const;
  float GetYUnit() const;

  // Maps a point (with the translation) or a vector (without it).
  CPdfiumPoint Transform(const CPdfiumPoint& point) const;
  CPdfiumPoint TransformVector(const CPdfiumPoint& vector) const;
  // Maps a distance: d x (|(a, b)| + |(c, d)|) / 2.
  float TransformDistance(float distance) const;
  // The bounding box of the four mapped corners.
  CPdfiumRect TransformRect(const CPdfiumRect& rect) const;
};
