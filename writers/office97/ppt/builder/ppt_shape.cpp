#include "writers/office97/ppt/builder/ppt_shape.h"

#include <cstdlib>

namespace ppt97 {

namespace {

constexpr uint16_t kPropLineDashing = 0x01CE;
constexpr uint16_t kPropLineEndCapStyle = 0x01D7;
constexpr int32_t kCapFlat = 2;

bool IsDashed(const officeart::CFoptPropertyList& list) {
  const int64_t index = officeart::FindFoptProperty(list, kPropLineDashing);
  return index >= 0 && list.entries[static_cast<size_t>(index)]->GetValue() != 0;
}

uint32_t Extent(int32_t a, int32_t b) {
  const int64_t d = static_cast<int64_t>(a) - b;
  return static_cast<uint32_t>(d < 0 ? -d : d);
}

}  // namespace

void CPptShape::SetBounds(const LayoutRect& bounds) {
  COfficeArtShape::SetBounds(bounds);
  auto shape = LockOwner();
  if (!shape) return;
  auto& list = shape->shapePrimaryOptions.properties;
  officeart::EnsureFoptProperty(list, 0x0142)->SetValue(Extent(bounds.x2, bounds.x1));
  officeart::EnsureFoptProperty(list, 0x0143)->SetValue(Extent(bounds.y1, bounds.y2));
  InitClientAnchorHeader(shape->clientAnchor);
  SetClientAnchorSmall(shape->clientAnchor, bounds.y1, bounds.x1, bounds.x2, bounds.y2);
}

void CPptShape::SetLineCap(int32_t cap) {
  auto shape = LockOwner();
  if (shape && IsDashed(shape->shapePrimaryOptions.properties)) cap = kCapFlat;
  COfficeArtShape::SetLineCap(cap);
}

void CPptShape::SetDashStyle(int32_t style) {
  COfficeArtShape::SetDashStyle(style);
  auto shape = LockOwner();
  if (!shape) return;
  const auto& list = shape->shapePrimaryOptions.properties;
  if (IsDashed(list) && officeart::FindFoptProperty(list, kPropLineEndCapStyle) >= 0)
    COfficeArtShape::SetLineCap(kCapFlat);
}

}  // namespace ppt97
