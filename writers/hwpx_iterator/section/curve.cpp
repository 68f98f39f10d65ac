/*
 * Builds a curve by appending segments to an object that already holds the drawing defaults.
 */
#include "writers/hwpx_iterator/section/curve.h"

namespace hwpx_iterator {

void CHwpxCurve::AddCurveSegment(uint32_t type, const HwpxPoint& first, const HwpxPoint& second) {
  auto seg = std::make_shared<CHwpxNode>("hp:seg");
  seg->SetAttributeUtf8("type", type == 0 ? "LINE" : type == 1 ? "CURVE" : "");
  seg->SetAttributeInt("x1", first.x);
  seg->SetAttributeInt("y1", first.y);
  seg->SetAttributeInt("x2", second.x);
  seg->SetAttributeInt("y2", second.y);
  // False because a curve holds many hp:seg children, unlike the one-of-a-kind children added with
  // true.
  AddChild(std::move(seg), false);
}

std::shared_ptr<CHwpxCurve> CreateCurve(int32_t id) {
  auto curve = std::make_shared<CHwpxCurve>(id);
  curve->InitDefaults(L"This is Curve.");
  return curve;
}

}  // namespace hwpx_iterator
