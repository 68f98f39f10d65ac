/*
 * Derives a font's ascent and descent fractions and offsets a baseline point by them. SetUp writes
 * the three fields on every path, so an object can be set up again for another font, and it must
 * run before CornerPoints if the font's own metrics are to count.
 */
#include "textedit/layout/base/glyph_vertical_extent.h"

#include "platform/pdf/font/pdfium_font.h"

void GlyphVerticalExtent::SetUp(const CPdfiumFont* font, float verticalShare, float descentShare) {
  const float defaultDescent = descentShare;
  const float defaultAscent = 1.0f - descentShare;
  ascent_ = defaultAscent;
  descent_ = defaultDescent;
  up_ = {0, 1};
  if (!font) return;
  if (font->IsCIDFont() && font->IsVertWriting()) {
    ascent_ = descent_ = verticalShare;
    up_ = {1, 0};
    return;
  }
  const float ascent = static_cast<float>(font->GetTypeAscent()) / 1000.0f;
  // A font's descent is normally negative; -120 becomes 0.12, a distance measured downwards.
  const float descent = -static_cast<float>(font->GetTypeDescent()) / 1000.0f;
  if (ascent != 0) ascent_ = ascent;
  if (descent != 0) descent_ = descent;
  if (ascent_ > 1.5f) ascent_ = defaultAscent;
  if (descent_ > 1.0f) descent_ = defaultDescent;
  // The sum is checked after the single limits, since values that pass alone can fail together:
  // 1.2 and 0.4 give 1.6.
  const float sum = ascent_ + descent_;
  if (sum > 1.5f || sum < 0.5f) {
    ascent_ = defaultAscent;
    descent_ = defaultDescent;
  }
}

void GlyphVerticalExtent::CornerPoints(float size, float scale, const CPdfiumMatrix& matrix, CPdfiumPoint base,
                                       CPdfiumPoint* below, CPdfiumPoint* above) const {
  const float down = descent_ * size * scale, upward = ascent_ * size * scale;
  *below = matrix.Transform({base.x - down * up_.x, base.y - down * up_.y});
  *above = matrix.Transform({base.x + upward * up_.x, base.y + upward * up_.y});
}
