/*
 * Derives a group's rectangle, character width and text from its ordered children. GetText fills a
 * cache, which AppendChildrenOf and Absorb clear because they change the child list. Both leave
 * the rectangle stale until UpdateBounds runs.
 */
#include "layout/text/layout_group.h"

#include <utility>

CLayoutGroup::~CLayoutGroup() = default;

void CLayoutGroup::UpdateBounds() {
  if (children.empty() || !children.front()) return;
  bool first = true;
  for (const CLayoutNodeRef& child : children) {
    if (!child) continue;
    child->UpdateBounds();
    if (first) {
      // Starting from the first child instead of the old rectangle lets the group shrink after
      // children have left.
      rect = child->rect;
      first = false;
    } else {
      rect.Union(child->rect);
    }
  }
}

float CLayoutGroup::GetCharWidth() const {
  if (children.empty() || !children.front()) return 0.0f;
  return children.front()->GetCharWidth();
}

std::wstring CLayoutGroup::GetText() const {
  if (!textCache.empty()) return textCache;
  std::wstring text;
  for (const CLayoutNodeRef& child : children) {
    if (child) text += child->GetText();
  }
  textCache = text;
  return text;
}

bool CLayoutGroup::AppendChildrenOf(const CLayoutNode& other) {
  const CLayoutGroup* group = other.AsGroup();
  if (!group || other.kind == kLayoutLeaf) return false;
  // A copy first: `other` may be this group.
  CLayoutNodeList copies = group->children;
  children.splice(children.end(), copies);
  textCache.clear();
  return true;
}

void CLayoutGroup::Absorb(CLayoutNode& other) {
  CLayoutGroup* group = other.AsGroup();
  if (!group || group == this) return;
  // Splicing moves the nodes, so the other group ends up empty and its cached text must go too.
  children.splice(children.end(), group->children);
  group->textCache.clear();
  textCache.clear();
  (void)GetText();
}

void CLayoutGroup::AddChild(CLayoutNodeRef child) {
  if (child) {
    if (children.empty()) {
      rect = child->rect;
    } else {
      rect.Union(child->rect);
    }
  }
  children.push_back(std::move(child));
}
