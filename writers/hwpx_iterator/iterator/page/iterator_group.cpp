/*
 * Extends the bounds walk to a group's layer, one level deeper and with the same visited set, so
 * content behind the children also widens the group's rectangle.
 */
#include "writers/hwpx_iterator/iterator/page/iterator_group.h"

namespace hwpx_iterator {

std::shared_ptr<CIteratorElement> CIteratorGroup::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorGroup(*this));
}

void CIteratorGroup::UpdateLayerBounds(int depth, Visited* visited) {
  if (!layer || !layer->IsContainer()) return;
  layer->UpdateBoundsAt(depth + 1, visited);
  MergePageRect(&rect, layer->rect);
}

}  // namespace hwpx_iterator
