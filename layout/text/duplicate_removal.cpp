#include "layout/text/duplicate_removal.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "layout/text/layout_leaf.h"
#include "layout/text/layout_line.h"

namespace {

// How far a duplicate's top and bottom may stand from its original's, as a
// share of the taller one's height (about a fifth of the type size).
constexpr float kDuplicateAcross = 0.15f;

// A node's text without a copy for a leaf (the common case here).
class NodeText {
 public:
  explicit NodeText(const CLayoutNode& node) {
    if (const auto* leaf = dynamic_cast<const CLayoutLeaf*>(&node)) {
      if (leaf->entry) view_ = leaf->entry->text;
    } else {
      copy_ = node.GetText();
      view_ = copy_;
    }
  }
  std::wstring_view Get() const { return view_; }

 private:
  std::wstring copy_;
  std::wstring_view view_;
};

// The stable sort by left edge of a list whose front part is often sorted
// already (a line that has just absorbed another): the unsorted tail is
// sorted and merged in, the front's children first among equals, which is
// what a stable sort of the whole list gives.
void SortByLeft(CLayoutNodeList* children) {
  const CLayoutNodeLess less{kSortByLeft};
  auto tail = children->begin();
  if (tail != children->end()) {
    for (auto next = std::next(tail); next != children->end() && !less(*next, *tail); ++tail, ++next) {
    }
    ++tail;
  }
  if (tail == children->end()) return;
  CLayoutNodeList rest;
  rest.splice(rest.end(), *children, tail, children->end());
  rest.sort(less);
  children->merge(rest, less);
}

// A copy drawn for bold or a shadow stands within a small share of the
// height of its original across the line; a glyph stacked over another
// (the pieces of nested radicals) stands further up or down.
bool SameRow(const CLayoutNode& a, const CLayoutNode& b) {
  const float reach = kDuplicateAcross * std::max(a.Height(), b.Height());
  return std::fabs(a.rect.top - b.rect.top) <= reach && std::fabs(a.rect.bottom - b.rect.bottom) <= reach;
}

}  // namespace

void RemoveOverlappingDuplicates(CLayoutNode* node) {
  CLayoutGroup* group = node ? node->AsGroup() : nullptr;
  if (!group || group->children.size() < 2) return;
  CLayoutNodeList& children = group->children;
  SortByLeft(&children);
  auto a = children.begin();
  auto b = std::next(a);
  while (b != children.end()) {
    if (!*a || !*b) {
      a = b++;
      continue;
    }
    const float narrower = std::min((*a)->Width(), (*b)->Width());
    const float overlap = (*a)->rect.right - (*b)->rect.left;
    const bool candidate = (*a)->rect.right > (*b)->rect.left && overlap > 0.5f * narrower && SameRow(**a, **b);
    if (!candidate || (a == children.begin() && NodeText(**a).Get().size() == 1)) {
      a = b++;
      continue;
    }
    const bool aIsWider = (*a)->Width() >= (*b)->Width();
    const auto wider = aIsWider ? a : b;
    const auto duplicate = aIsWider ? b : a;
    if (NodeText(**wider).Get().find(NodeText(**duplicate).Get()) == std::wstring_view::npos) {
      a = b++;
      continue;
    }
    if (duplicate == b) {
      b = children.erase(b);
    } else {
      children.erase(a);
      a = b++;
    }
  }
  group->ClearText();
  group->UpdateBounds();
  if (group->kind == kLayoutLine) {
    if (auto* line = dynamic_cast<CLayoutLine*>(group)) {
      // Values appended by an absorbed line follow a sorted front part:
      // sorting the tail and merging gives the same order in linear time.
      auto unsignedLess = [](int32_t x, int32_t y) { return static_cast<uint32_t>(x) < static_cast<uint32_t>(y); };
      auto tail = std::is_sorted_until(line->values.begin(), line->values.end(), unsignedLess);
      std::sort(tail, line->values.end(), unsignedLess);
      std::inplace_merge(line->values.begin(), tail, line->values.end(), unsignedLess);
    }
  }
}
