#include "layout/text/layout_leaf.h"

CLayoutLeaf::~CLayoutLeaf() = default;

void CLayoutLeaf::UpdateBounds() {
  if (rect.left < rect.right && rect.bottom < rect.top) return;
  if (entry) rect = matrix.TransformRect(entry->rect);
}

float CLayoutLeaf::GetCharWidth() const {
  if (!entry || entry->text.empty()) return 0.0f;
  return (entry->rect.right - entry->rect.left) / static_cast<float>(entry->text.size());
}

std::wstring CLayoutLeaf::GetText() const { return entry ? entry->text : std::wstring(); }
