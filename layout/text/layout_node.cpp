#include "layout/text/layout_node.h"

CLayoutNode::~CLayoutNode() = default;

bool CLayoutNodeLess::operator()(const CLayoutNodeRef& a, const CLayoutNodeRef& b) const {
  if (!a || !b) return false;
  return key == kSortByRows ? a->rect.bottom < b->rect.bottom : a->rect.left < b->rect.left;
}

void SortLayoutNodes(CLayoutNodeList* children, uint32_t key) {
  // The list's merge sort is stable and only ever compares two heads, so a
  // comparison that is not a strict order (NaN edges) cannot break it.
  children->sort(CLayoutNodeLess{key});
}
