/*
 * Builds rectangle elements from four corner points, with a shortcut for upright boxes.
 */
#include "writers/hwpx_iterator/section/rect.h"

namespace hwpx_iterator {

void CHwpxRect::SetRectCorners(const HwpxPoint& p0, const HwpxPoint& p1, const HwpxPoint& p2, const HwpxPoint& p3) {
  AddPointChild(this, "hc:pt0", p0, true);
  AddPointChild(this, "hc:pt1", p1, true);
  AddPointChild(this, "hc:pt2", p2, true);
  AddPointChild(this, "hc:pt3", p3, true);
}

// The corners run around the outline instead of row by row: (0, 0, 10, 5) gives (0, 0), (10, 0),
// (10, 5), (0, 5).
void CHwpxRect::SetRectBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  SetRectCorners({left, top}, {right, top}, {right, bottom}, {left, bottom});
}

std::shared_ptr<CHwpxRect> CreateRect(int32_t id) {
  auto rect = std::make_shared<CHwpxRect>(id);
  rect->InitDefaults(L"This is Rectangles.");
  rect->SetRectBox(0, 0, 0, 0);
  rect->SetAttributeInt("ratio", 0);
  return rect;
}

}  // namespace hwpx_iterator
