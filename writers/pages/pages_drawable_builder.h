#pragma once

// CPagesDrawableBuilder: the base of the picture, shape and text line
// builders. Making one resets the model's current geometry and graphic
// records, which describe the drawable until it is written; lengths
// arrive in hundredths of a point and are kept in points.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"
#include "writers/pages/pages_builder_base.h"

namespace pages {

class CPagesDrawableBuilder : public CPagesBuilderBase {
 public:
  explicit CPagesDrawableBuilder(const std::shared_ptr<CPagesLayoutTarget>& target);

  void SetDrawableFill(uint8_t red, uint8_t green, uint8_t blue);
  void SetDrawableFillAlpha(uint8_t alpha);
  void SetDrawableStroke(uint8_t red, uint8_t green, uint8_t blue);
  void SetDrawableStrokeWidth(float points);
  // Box, position and natural size from a rectangle in units (y1 the
  // upper edge).
  void SetDrawableBounds(const LayoutRect& bounds);
  void SetDrawableOrder(int32_t order);
  // The angle is the rotation negated.
  void SetDrawableRotation(int32_t degrees);
  // 0.0 to 1.0, kept as a fraction; out of range and NaN are clamped.
  void SetDrawableOpacity(float opacity);
};

}  // namespace pages
