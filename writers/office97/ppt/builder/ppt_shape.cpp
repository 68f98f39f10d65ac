/*
 * Writes a vector shape's bounds to its container twice, as the geometry's extent and as the
 * client anchor.
 */
#include "writers/office97/ppt/builder/ppt_shape.h"

#include <cstdlib>

namespace ppt97 {

namespace {


// Subtracting in 64 bits avoids overflow: the widest span, INT32_MIN to INT32_MAX, is 4294967295
// and still fits the result.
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


}  // namespace ppt97
