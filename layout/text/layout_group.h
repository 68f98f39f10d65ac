#pragma once

// CLayoutGroup: a node that holds child nodes in order, with the cached
// text of its children. CLayoutStack, CLayoutRow and CLayoutRoot are
// groups that differ only in the kind they are made with.

#include <string>

#include "layout/text/layout_node.h"

class CLayoutGroup : public CLayoutNode {
 public:
  explicit CLayoutGroup(uint32_t nodeKind) : CLayoutNode(nodeKind) {}
  ~CLayoutGroup() override;

  // Unchanged without children or when the first reference is empty;
  // otherwise the first child's rectangle (updated first) united with each
  // further present child's (each updated first).
  void UpdateBounds() override;
  // The first child's value; 0 without children or with an empty first
  // reference.
  float GetCharWidth() const override;
  // The cached text; when it is empty, the children's texts joined in
  // order (an empty result is not remembered).
  std::wstring GetText() const override;
  // Nothing and false for a leaf; otherwise the other's children are
  // appended as shared references, the text cache is cleared and the
  // answer is true. The rectangle is not updated.
  bool AppendChildrenOf(const CLayoutNode& other) override;
  // Slot 7: moves all of the other group's children, in order, to the end
  // of this one's and rebuilds the text cache. The rectangle is not
  // updated.
  virtual void Absorb(CLayoutNode& other);

  CLayoutGroup* AsGroup() override { return this; }
  const CLayoutGroup* AsGroup() const override { return this; }

  // Adds a child at the end and unites its rectangle with the group's (the
  // child's rectangle as it stands): the same rectangle UpdateBounds gives
  // when the earlier children are up to date.
  void AddChild(CLayoutNodeRef child);
  // Clears the text cache.
  void ClearText() { textCache.clear(); }

  CLayoutNodeList children;
  mutable std::wstring textCache;
};

// Children stacked vertically: a column, or a stack of rows.
class CLayoutStack : public CLayoutGroup {
 public:
  CLayoutStack() : CLayoutGroup(kLayoutStack) {}
};

// Children side by side on one band of y.
class CLayoutRow : public CLayoutGroup {
 public:
  CLayoutRow() : CLayoutGroup(kLayoutRow) {}
};

// The unsorted root of a frame, and the side root of set-aside lines.
class CLayoutRoot : public CLayoutGroup {
 public:
  CLayoutRoot() : CLayoutGroup(kLayoutRoot) {}
};
