/*
 * Gathers a shape's outline, bounds and paint from separate calls and hands them to the drawables
 * part as one shape on Commit.
 */
#include "writers/pages/pages_shape.h"

#include "writers/pages/pages_document_model.h"
#include "writers/pages/pages_drawables_part.h"

namespace pages {

void CPagesShape::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  SetDrawableBounds(bounds);
}

void CPagesShape::SetZOrder(int32_t zOrder) {
  zOrder_ = zOrder;
  SetDrawableOrder(zOrder);
}

void CPagesShape::SetFillOpacity(uint32_t opacity) {
  // Limited before the cast, because a byte would wrap 256 to 0 and make an opaque fill
  // transparent.
  SetDrawableFillAlpha(static_cast<uint8_t>(opacity > 255 ? 255 : opacity));
  // No opacity is no fill.
  if (opacity == 0 && model_) model_->graphic.fillFlag = 0;
}

void CPagesShape::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  path_.CurveTo(x1 / 100.0, y1 / 100.0, x2 / 100.0, y2 / 100.0, x3 / 100.0, y3 / 100.0);
}

void CPagesShape::Commit() {
  if (!drawables_ || !model_) return;
  // The box is read from the model's geometry, not from bounds_, which serves GetBounds.
  const PagesDrawableGeometry& g = model_->geometry;
  drawables_->WriteShape(PagesBox{g.left, g.top, g.right, g.bottom}, path_.GetText(), model_);
}

}  // namespace pages
