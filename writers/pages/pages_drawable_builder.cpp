/*
 * Fills the model's shared graphic and geometry records with the colours, stroke, box and opacity
 * of one drawable. Each new builder overwrites both records, so a drawable has to be written out
 * before the next builder is made. Without a model every setter returns and changes nothing.
 */
#include "writers/pages/pages_drawable_builder.h"

#include <cmath>

#include "writers/pages/pages_document_model.h"

namespace pages {

CPagesDrawableBuilder::CPagesDrawableBuilder(const std::shared_ptr<CPagesLayoutTarget>& target)
    : CPagesBuilderBase(target) {
  if (!model_) return;
  model_->graphic = PagesGraphicProperties();
  model_->geometry = PagesDrawableGeometry();
}

void CPagesDrawableBuilder::SetDrawableFill(uint8_t red, uint8_t green, uint8_t blue) {
  if (!model_) return;
  model_->graphic.fillRed = red;
  model_->graphic.fillGreen = green;
  model_->graphic.fillBlue = blue;
  model_->graphic.fillFlag = 1;
}

void CPagesDrawableBuilder::SetDrawableFillAlpha(uint8_t alpha) {
  if (model_) model_->graphic.fillAlpha = alpha;
}

void CPagesDrawableBuilder::SetDrawableStroke(uint8_t red, uint8_t green, uint8_t blue) {
  if (!model_) return;
  model_->graphic.strokeRed = red;
  model_->graphic.strokeGreen = green;
  model_->graphic.strokeBlue = blue;
  model_->graphic.strokeColorFlag = 1;
}

void CPagesDrawableBuilder::SetDrawableStrokeWidth(float points) {
  if (model_) model_->graphic.strokeWidth = std::isfinite(points) ? points : 0.0f;
}

void CPagesDrawableBuilder::SetDrawableBounds(const LayoutRect& bounds) {
  if (!model_) return;
  PagesDrawableGeometry& g = model_->geometry;
  // Units become points, so x1 = 7200 gives left = 72. x and y keep this corner: WriteTextBox may
  // later resize left, top, right and bottom for turned text, but still writes x and y as the
  // position.
  g.left = static_cast<float>(bounds.x1 / 100.0);
  g.top = static_cast<float>(bounds.y1 / 100.0);
  g.right = static_cast<float>(bounds.x2 / 100.0);
  g.bottom = static_cast<float>(bounds.y2 / 100.0);
  g.x = g.left;
  g.y = g.top;
  g.naturalWidth = g.right - g.left;
  g.naturalHeight = g.bottom - g.top;
}

void CPagesDrawableBuilder::SetDrawableOrder(int32_t order) {
  if (model_) model_->geometry.order = order;
}

void CPagesDrawableBuilder::SetDrawableRotation(int32_t degrees) {
  // A rotation of 90 is kept as -90, which SnapQuarterTurn later brings to 270.
  if (model_) model_->geometry.angle = -static_cast<float>(degrees);
}

void CPagesDrawableBuilder::SetDrawableOpacity(float opacity) {
  if (!model_) return;
  // NaN makes opacity >= 0.0f false, so the negated test catches it along with the negatives; a
  // plain opacity < 0.0f would let it through.
  if (!(opacity >= 0.0f)) opacity = 0.0f;
  if (opacity > 1.0f) opacity = 1.0f;
  model_->graphic.opacity = opacity;
}

}  // namespace pages
