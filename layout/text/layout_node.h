#pragma once

// CLayoutNode: a node of the temporary tree over which the frame layout
// regroups one frame's lines into rows, stacks (columns), paragraphs and a
// reading order. Leaves hold one word each; groups hold child nodes by
// shared references. All rectangles are in the frame's layout space (page
// space mapped by the frame's rotation matrix: y grows downwards for an
// upright frame, so `bottom` is a box's upper edge).

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "platform/pdf/base/pdfium_rect.h"

// A node's layout role; the passes re-kind groups in place.
enum LayoutNodeKind : uint32_t {
  kLayoutLeaf = 0,       // one word
  kLayoutLine = 1,       // one text line; children are leaves
  kLayoutParagraph = 2,  // consecutive lines of one paragraph
  kLayoutStack = 3,      // children stacked vertically (a column, or a stack of rows)
  kLayoutRow = 4,        // children side by side on one band of y
  kLayoutRoot = 5,       // the unsorted root of a frame, or the side root
};

class CLayoutGroup;
class CLayoutNode;

using CLayoutNodeRef = std::shared_ptr<CLayoutNode>;
using CLayoutNodeList = std::list<CLayoutNodeRef>;

class CLayoutNode {
 public:
  virtual ~CLayoutNode();  // slots 0, 1

  // Slot 2: the stored rectangle.
  virtual CPdfiumRect GetRect() const { return rect; }
  // Slot 3: refreshes the rectangle from what the node holds (children are
  // refreshed before they are read).
  virtual void UpdateBounds() = 0;
  // Slot 4: the average character width of the node's first word, the
  // unit of the layout's tolerances; 0 without a word or text.
  virtual float GetCharWidth() const = 0;
  // Slot 5: the node's text; a group's is its children's joined without
  // separators.
  virtual std::wstring GetText() const = 0;
  // Slot 6: appends shared references to the other node's children (the
  // other keeps them); see each class for the answer.
  virtual bool AppendChildrenOf(const CLayoutNode& other) = 0;

  // The node as a group; null for a leaf.
  virtual CLayoutGroup* AsGroup() { return nullptr; }
  virtual const CLayoutGroup* AsGroup() const { return nullptr; }

  float Width() const { return rect.right - rect.left; }
  float Height() const { return rect.top - rect.bottom; }

  // LayoutNodeKind.
  uint32_t kind;
  CPdfiumRect rect;

 protected:
  explicit CLayoutNode(uint32_t nodeKind) : kind(nodeKind) {}
};

// The order of children: key 0 by upper edge (rect.bottom), any other key
// by left edge; an empty reference on either side never sorts first.
struct CLayoutNodeLess {
  uint32_t key = 0;
  bool operator()(const CLayoutNodeRef& a, const CLayoutNodeRef& b) const;
};

// Sort keys of CLayoutNodeLess.
inline constexpr uint32_t kSortByRows = 0;
inline constexpr uint32_t kSortByLeft = 1;

// Sorts a child list by a CLayoutNodeLess key with a stable merge sort:
// children with equal keys keep their order.
void SortLayoutNodes(CLayoutNodeList* children, uint32_t key);
