/*
 * Gathers path and graphic elements into one group, kept in two lists by kind, and works out the
 * group's order range and extent. Add and MoveMembersAfter change the lists but not `bounds`, so
 * RecomputeBounds has to run after them before the extent is read.
 */
#include "layout/extract/element_cluster.h"

#include <algorithm>

#include "layout/model/path_element.h"
#include "layout/model/rect_union.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace {

constexpr uint64_t kNoLowestOrder = 2147483647;

}  // namespace

CElementCluster::~CElementCluster() = default;

bool CElementCluster::Add(const std::shared_ptr<CPageElement>& element) {
  if (!element) return false;
  if (element->GetKind() == LayoutItemKind::kPath) {
    paths.push_back(std::static_pointer_cast<CPathElement>(element));
    return true;
  }
  if (element->GetKind() == LayoutItemKind::kGraphic) {
    graphics.push_back(element);
    return true;
  }
  return false;
}

uint64_t CElementCluster::LowestOrder() const {
  uint64_t lowest = kNoLowestOrder;
  bool any = false;
  auto take = [&](uint64_t order) {
    // The first member replaces the placeholder whatever its value, so an order above 2147483647
    // is still returned as it is.
    lowest = any ? std::min(lowest, order) : order;
    any = true;
  };
  for (const auto& p : paths) take(p->orderNumber);
  for (const auto& g : graphics) take(g->orderNumber);
  return lowest;
}

uint64_t CElementCluster::HighestOrder() const {
  uint64_t highest = 0;
  for (const auto& p : paths) highest = std::max(highest, p->orderNumber);
  for (const auto& g : graphics) highest = std::max(highest, g->orderNumber);
  return highest;
}

void CElementCluster::RecomputeBounds() {
  CPdfiumRect result;
  if (!paths.empty()) {
    result = paths.front()->rect;
    for (const auto& p : paths) result.Union(p->rect);
  }
  if (!graphics.empty()) {
    // Starting from a graphic's own rectangle keeps the empty result out of the union.
    if (result.IsEmpty()) result = graphics.front()->rect;
    for (const auto& g : graphics) result.Union(g->rect);
  }
  bounds = result;
}

void CElementCluster::MoveMembersAfter(uint64_t order, CElementCluster* other) {
  auto split = [&](auto& from, auto& to) {
    for (size_t i = 0; i < from.size();) {
      // Only strictly greater orders move: with `order` 5, members 4 and 5 stay and 6 goes. After
      // an erase the next member sits at index i, so i must not advance; both lists keep their
      // relative order.
      if (from[i]->orderNumber > order) {
        to.push_back(from[i]);
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  };
  split(paths, other->paths);
  split(graphics, other->graphics);
}

CLargeElementCluster::CLargeElementCluster() {
  specifiedObjects = std::make_shared<CPdfiumPageObjects>(nullptr, nullptr, nullptr, nullptr, nullptr);
  specifiedObjects->SetOwnsObjects(false);
  specifiedObjects->SetDeletesRemovedObjects(false);
}

CLargeElementCluster::~CLargeElementCluster() = default;
