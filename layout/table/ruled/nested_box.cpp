#include "layout/table/ruled/nested_box.h"

#include <algorithm>

namespace {

const CNestedBox* AsNested(const CRuledBox* box) {
  return box && box->GetKind() == kNestedBox ? static_cast<const CNestedBox*>(box) : nullptr;
}

// The first box down the chain of inner (or outer) boxes that is no double
// frame; null when the chain breaks off.
const CRuledBox* ChainEnd(const CRuledBox* box, bool followInner) {
  while (const CNestedBox* nested = AsNested(box)) box = followInner ? nested->inner.get() : nested->outer.get();
  return box;
}

// Visits the boxes that are no double frames under `root`, inner boxes
// before outer ones; a double frame missing a box calls `broken` instead
// of visiting anything below it.
template <typename Leaf, typename Broken>
void VisitLeaves(const CNestedBox& root, Leaf leaf, Broken broken) {
  std::vector<const CRuledBox*> stack{&root};
  while (!stack.empty()) {
    const CRuledBox* box = stack.back();
    stack.pop_back();
    if (const CNestedBox* nested = AsNested(box)) {
      if (!nested->inner || !nested->outer) {
        broken();
        continue;
      }
      stack.push_back(nested->outer.get());
      stack.push_back(nested->inner.get());
    } else if (box) {
      leaf(*box);
    }
  }
}

}  // namespace

CNestedBox::CNestedBox(std::shared_ptr<CRuledBox> outerBox, std::shared_ptr<CRuledBox> innerBox)
    : CRuledBox(kNestedBox), inner(std::move(innerBox)), outer(std::move(outerBox)) {
  if (outer) rect = outer->rect;
  nonPlainBorder = (inner && inner->nonPlainBorder) || (outer && outer->nonPlainBorder);
}

CNestedBox::~CNestedBox() {
  // Double frames this one holds alone are taken apart here, one level at
  // a time, so that a deep chain does not unwind through the stack.
  std::vector<std::shared_ptr<CRuledBox>> pending;
  pending.push_back(std::move(inner));
  pending.push_back(std::move(outer));
  while (!pending.empty()) {
    std::shared_ptr<CRuledBox> box = std::move(pending.back());
    pending.pop_back();
    if (box && box.use_count() == 1 && box->GetKind() == kNestedBox) {
      auto* nested = static_cast<CNestedBox*>(box.get());
      pending.push_back(std::move(nested->inner));
      pending.push_back(std::move(nested->outer));
    }
  }
}

std::vector<std::shared_ptr<CPathElement>> CNestedBox::GetSources() const {
  std::vector<std::shared_ptr<CPathElement>> sources;
  if (!inner || !outer) return sources;
  VisitLeaves(
      *this,
      [&sources](const CRuledBox& box) {
        std::vector<std::shared_ptr<CPathElement>> own = box.GetSources();
        sources.insert(sources.end(), own.begin(), own.end());
      },
      [] {});
  return sources;
}

float CNestedBox::GetBorderWidth() const {
  if (!inner || !outer) return 0.0f;
  const float widths = outer->rect.Width() - inner->rect.Width();
  const float heights = outer->rect.Height() - inner->rect.Height();
  return (widths + heights) * 0.25f;
}

const CPdfiumColor* CNestedBox::GetBorderColor() const {
  const CRuledBox* box = ChainEnd(outer.get(), false);
  return box ? box->GetBorderColor() : nullptr;
}

const CPdfiumColor* CNestedBox::GetFillColor() const {
  const CRuledBox* box = ChainEnd(inner.get(), true);
  return box ? box->GetFillColor() : nullptr;
}

uint32_t CNestedBox::GetFillAlpha() const {
  const CRuledBox* box = ChainEnd(inner.get(), true);
  return box ? box->GetFillAlpha() : 255;
}

bool CNestedBox::IsTightFrame() const {
  bool tight = true;
  VisitLeaves(
      *this, [&tight](const CRuledBox& box) { tight = tight && box.IsTightFrame(); }, [&tight] { tight = false; });
  return tight;
}

uint64_t CNestedBox::GetTopOrder() const {
  uint64_t top = 0;
  VisitLeaves(
      *this, [&top](const CRuledBox& box) { top = std::max(top, box.GetTopOrder()); }, [] {});
  return top;
}
