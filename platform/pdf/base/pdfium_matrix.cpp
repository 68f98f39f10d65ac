#include "platform/pdf/base/pdfium_matrix.h"

#include <algorithm>
#include <cmath>

CPdfiumMatrix CPdfiumMatrix::operator*(const CPdfiumMatrix& n) const {
  return CPdfiumMatrix(a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c, c * n.b + d * n.d,
                       e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f);
}

CPdfiumMatrix CPdfiumMatrix::GetInverse() const {
  double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
  if (det == 0.0 || !std::isfinite(det)) return CPdfiumMatrix();
  double ia = d / det;
  double ib = -b / det;
  double ic = -c / det;
  double id = a / det;
  double ie = -(e * ia + f * ic);
  double iff = -(e * ib + f * id);
  CPdfiumMatrix inverse(static_cast<float>(ia), static_cast<float>(ib), static_cast<float>(ic),
                        static_cast<float>(id), static_cast<float>(ie), static_cast<float>(iff));
  for (float v : {inverse.a, inverse.b, inverse.c, inverse.d, inverse.e, inverse.f}) {
    if (!std::isfinite(v)) return CPdfiumMatrix();
  }
  return inverse;
}

void CPdfiumMatrix::Translate(float x, float y) {
  e += x;
  f += y;
}

void CPdfiumMatrix::Scale(float sx, float sy) { Concat(CPdfiumMatrix(sx, 0, 0, sy, 0, 0)); }

void CPdfiumMatrix::Rotate(float radians) {
  float cosine = std::cos(radians);
  float sine = std::sin(radians);
  Concat(CPdfiumMatrix(cosine, sine, -sine, cosine, 0, 0));
}

bool CPdfiumMatrix::Is90Rotated() const {
  return std::fabs(b) > 1000.0f * std::fabs(a) && std::fabs(c) > 1000.0f * std::fabs(d);
}

float CPdfiumMatrix::GetXUnit() const { return std::hypot(a, b); }
float CPdfiumMatrix::GetYUnit() const { return std::hypot(c, d); }

CPdfiumPoint CPdfiumMatrix::Transform(const CPdfiumPoint& p) const {
  return CPdfiumPoint(a * p.x + c * p.y + e, b * p.x + d * p.y + f);
}

CPdfiumPoint CPdfiumMatrix::TransformVector(const CPdfiumPoint& v) const {
  return CPdfiumPoint(a * v.x + c * v.y, b * v.x + d * v.y);
}

float CPdfiumMatrix::TransformDistance(float distance) const {
  return distance * (GetXUnit() + GetYUnit()) / 2.0f;
}

CPdfiumRect CPdfiumMatrix::TransformRect(const CPdfiumRect& r) const {
  CPdfiumPoint corners[4] = {Transform({r.left, r.bottom}), Transform({r.left, r.top}),
                             Transform({r.right, r.bottom}), Transform({r.right, r.top})};
  float l = corners[0].x, rt = corners[0].x, bt = corners[0].y, tp = corners[0].y;
  for (const CPdfiumPoint& p : corners) {
    l = std::min(l, p.x);
    rt = std::max(rt, p.x);
    bt = std::min(bt, p.y);
    tp = std::max(tp, p.y);
  }
  return CPdfiumRect::FromLRBT(l, rt, bt, tp);
}
