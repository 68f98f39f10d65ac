/*
 * Computes a rectangle bounding what a shading paints, for the two kinds whose own parameters
 * limit it. Other kinds, and unusable parameters, return false and leave `extent` untouched.
 */
#include "layout/extract/shading_extent.h"

#include <cmath>
#include <vector>

#include "platform/pdf/page/pdfium_shading_pattern.h"

namespace {

bool AllFinite(const std::vector<float>& values) {
  for (float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

bool ShadingPaintedExtent(const CPdfiumShadingPattern& shading, CPdfiumRect* extent) {
  if (!extent) return false;
  switch (shading.GetShadingType()) {
    case PdfiumShadingType::kFunctionBased: {
      const std::vector<float>& domain = shading.GetDomain();
      if (domain.size() < 4 || !AllFinite(domain)) return false;
      CPdfiumRect box = CPdfiumRect::FromLRBT(domain[0], domain[1], domain[2], domain[3]);
      box.Normalize();
      *extent = shading.GetFunctionMatrix().TransformRect(box);
      return true;
    }
    case PdfiumShadingType::kRadial: {
      const std::vector<float>& c = shading.GetCoords();
      // An extended end would carry the paint beyond the two circles, so their boxes would no
      // longer bound it.
      if (c.size() < 6 || !AllFinite(c) || shading.GetExtendStart() || shading.GetExtendEnd()) return false;
      const float r0 = std::fabs(c[2]), r1 = std::fabs(c[5]);
      CPdfiumRect box = CPdfiumRect::FromLRBT(c[0] - r0, c[0] + r0, c[1] - r0, c[1] + r0);
      // Circles in between have interpolated centres and radii, so they stay inside this union:
      // radius 5 at (10, 10) and radius 2 at (30, 10) give 5-32 by 5-15.
      box.Union(CPdfiumRect::FromLRBT(c[3] - r1, c[3] + r1, c[4] - r1, c[4] + r1));
      *extent = box;
      return true;
    }
    default:
      return false;
  }
}
