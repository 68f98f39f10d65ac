#include "platform/raster/affine_matrix.h"

#include <cmath>

namespace raster {

AffineMatrix AffineMatrix::Rotation(double radians) {
  double s = std::sin(radians), co = std::cos(radians);
  return {co, s, -s, co, 0, 0};
}

AffineMatrix AffineMatrix::Then(const AffineMatrix& n) const {
  return {a * n.a + b * n.c,         a * n.b + b * n.d,         c * n.a + d * n.c,
          c * n.b + d * n.d,         tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

bool AffineMatrix::Invert(AffineMatrix* out) const {
  double det = a * d - b * c;
  if (!out || det == 0 || !std::isfinite(det) || !std::isfinite(tx) || !std::isfinite(ty)) return false;
  AffineMatrix inv{d / det, -b / det, -c / det, a / det, 0, 0};
  inv.tx = -(tx * inv.a + ty * inv.c);
  inv.ty = -(tx * inv.b + ty * inv.d);
  if (!std::isfinite(inv.a) || !std::isfinite(inv.b) || !std::isfinite(inv.c) || !std::isfinite(inv.d) ||
      !std::isfinite(inv.tx) || !std::isfinite(inv.ty))
    return false;
  *out = inv;
  return true;
}

}  // namespace raster
