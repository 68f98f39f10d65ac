/*
 * Computes container bounds bottom-up: a nested container is updated before its rectangle is
 * merged into its parent's. One visited set serves the whole walk, so shared or cyclic children
 * end the recursion instead of repeating it.
 */
#include "writers/hwpx_iterator/iterator/page/iterator_element.h"

#include <algorithm>

#include "writers/hwpx_iterator/iterator/page/page_limits.h"

namespace hwpx_iterator {

std::shared_ptr<CIteratorElement> CIteratorElement::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorElement(*this));
}

void MergePageRect(PageRect* into, const PageRect& from) {
  // Only a rectangle with both sides zero counts as empty; a zero-width one with some height is
  // merged.
  if (into->width == 0 && into->height == 0) {
    *into = from;
    return;
  }
  // Right and bottom are taken before x and y move. Merging x 25, width 10 into x 10, width 20
  // gives right 35, x 10, width 25.
  float right = std::max(into->x + into->width, from.x + from.width);
  float bottom = std::max(into->y + into->height, from.y + from.height);
  into->x = std::min(into->x, from.x);
  into->y = std::min(into->y, from.y);
  into->width = right - into->x;
  into->height = bottom - into->y;
}

void CIteratorContainer::UpdateBounds() {
  Visited visited;
  UpdateBoundsAt(0, &visited);
}

void CIteratorContainer::UpdateBoundsAt(int depth, Visited* visited) {
  // A container that stops here keeps its present rectangle, which the caller still merges.
  if (depth >= kMaxPageTreeDepth || !visited->insert(this).second) return;
  rect = PageRect{};
  for (const PageElementRef& child : children) {
    if (!child || (child->GetKind() & kPageElementBit) == 0) continue;
    if (child->IsContainer()) {
      if (auto* container = dynamic_cast<CIteratorContainer*>(child.get())) container->UpdateBoundsAt(depth + 1, visited);
    }
    MergePageRect(&rect, child->rect);
    objectCount = std::max(objectCount, child->objectCount);
  }
  UpdateLayerBounds(depth, visited);
}

}  // namespace hwpx_iterator
