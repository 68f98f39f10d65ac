#include "layout/text/layout_leaf.h"

CLayoutLeaf::~CLayoutLeaf() = default;

void CLayoutLeaf::UpdateBounds() {
  if (rect.left < rect.right && rect.bottom < rect.top) return;
  if (!entry) return;
  // A raised or lowered word counts where it would stand on its line's
  // baseline, so that it makes its line no taller for the paragraphs'
  // line pitch.
  CPdfiumRect box = entry->rect;
  box.bottom -= entry->baselineShift;
  box.top -= entry->baselineShift;
  rect = matrix.TransformRect(box);
}

float CLayoutLeaf::GetCharWidth() const {
  if (!entry || entry->text.empty()) return 0.0f;
  return (entry->rect.right - entry->rect.left) / static_cast<float>(entry->text.size());
}

std::wstring CLayoutLeaf::GetText() const { return entry ? entry->text : std::wstring(); }
