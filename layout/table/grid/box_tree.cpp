/*
 * Builds a tree of what a page's fills leave to see. AddPathToBoxTree takes the rectangles out of
 * a path and sends each from the root down through InsertLine when thin, or InsertBox otherwise.
 * InsertBox descends into containing children, removes what the new box covers, then joins it with
 * siblings through MergeAdjacentBoxes until none fits. Paths must come in paint order, because a
 * new box or line is only held against what the tree already has. A group carries the children and
 * lines of the boxes joined in it; its members carry neither.
 */
#include "layout/table/grid/box_tree.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "layout/table/grid/grid_limits.h"
#include "layout/table/grid/grid_paint.h"
#include "layout/table/grid/line_segment.h"
#include "layout/table/grid/path_shapes.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// Slack of the containment tests between boxes, of a box inside a
// group's member, and of a line that crosses a box.
constexpr float kBoxContainSlack = 0.1f;
constexpr float kMemberContainSlack = 1.0f;
constexpr float kLineCrossingMargin = 1.5f;

// A NaN edge fails every comparison, so the containment tests could not place such a rectangle;
// both AddPathToBoxTree and InsertBox drop it first.
bool IsFinite(const CPdfiumRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.bottom) && std::isfinite(r.top);
}

// True when `outer` contains `inner` within `slack`.
bool ContainsWithin(const CPdfiumRect& outer, const CPdfiumRect& inner, float slack) {
  // The slack works on each side alone: with 0.1, an outer box of 0 to 10 still contains an inner
  // one of -0.05 to 10.05. Two nearly equal boxes therefore contain each other, and the order in
  // which a caller asks decides the outcome.
  return outer.left <= inner.left + slack && inner.right - slack <= outer.right && outer.bottom <= inner.bottom + slack &&
         inner.top - slack <= outer.top;
}

uint32_t BoxColour(const CPdfiumPathObject* path) {
  return path ? FillColorRRGGBB(*path, 0xFFFFFF, 0x000000) : 0xFFFFFF;
}

// Children hold a raw pointer to their parent, so it is changed with the owner. The nodes
// themselves stay where they are on the heap, which keeps pointers to them valid.
void MoveChildren(CBoxNode& from, CBoxNode* to) {
  for (auto& child : from.children) {
    child->parent = to;
    to->children.push_back(std::move(child));
  }
  from.children.clear();
}

void MoveLines(CBoxNode& from, CBoxNode* to) {
  to->horizontalLines.insert(to->horizontalLines.end(), from.horizontalLines.begin(), from.horizontalLines.end());
  to->verticalLines.insert(to->verticalLines.end(), from.verticalLines.begin(), from.verticalLines.end());
  from.horizontalLines.clear();
  from.verticalLines.clear();
}

// Inserts `member` into the group's members in member order (by column,
// then top down), searching from `*from`; *from becomes its place.
void InsertMember(CBoxNode* group, std::unique_ptr<CBoxNode> member, size_t* from, float e) {
  auto& members = group->members;
  // Members of another group arrive already in order, so each search can start where the last one
  // ended instead of at the front.
  size_t j = std::min(*from, members.size());
  for (; j < members.size(); ++j) {
    const CPdfiumRect& g = members[j]->rect;
    const CPdfiumRect& m = member->rect;
    // Lefts within e count as one column, where the higher top comes first. With e = 1 and members
    // at left 0 and 50, a member at left 0.5 with a lower top than the first passes it and stops
    // before the one at 50.
    if (g.left > m.left + e || (g.left >= m.left - e && m.top > g.top)) break;
  }
  member->parent = group;
  members.insert(members.begin() + static_cast<std::ptrdiff_t>(j), std::move(member));
  *from = j;
}

// Merges `other` into the group `g`.
void MergeIntoGroup(CBoxNode* g, std::unique_ptr<CBoxNode> other, float e) {
  // The mixed mark is settled first because the next test reads it: a group counts as its parent's
  // colour only while it has one colour and each box that joined it matched the parent too.
  if (!g->Has(kBoxMixedColours) && (other->Has(kBoxMixedColours) || other->colour != g->colour)) {
    g->flags |= kBoxMixedColours;
  }
  if (g->Has(kBoxSameAsParent) && (g->Has(kBoxMixedColours) || !other->Has(kBoxSameAsParent))) {
    g->flags &= ~static_cast<uint32_t>(kBoxSameAsParent);
  }
  g->rect.Union(other->rect);
  // The children go to the group before the box becomes a member, since inserts descend through
  // children and do not look for nested boxes below members.
  MoveChildren(*other, g);
  size_t from = 0;
  if (other->Has(kBoxGroup)) {
    for (auto& member : other->members) InsertMember(g, std::move(member), &from, e);
    other->members.clear();
    MoveLines(*other, g);
    return;  // the emptied group is destroyed here
  }
  MoveLines(*other, g);
  InsertMember(g, std::move(other), &from, e);
}

// The box whose colour meets the seam: a group's last (first) member, or
// the box itself.
const CBoxNode& LastBox(const CBoxNode& node) {
  // In a single row the last member is the rightmost, in a single stack the lowest, so it is the
  // one that touches the box that follows.
  return node.Has(kBoxGroup) && !node.members.empty() ? *node.members.back() : node;
}
const CBoxNode& FirstBox(const CBoxNode& node) {
  return node.Has(kBoxGroup) && !node.members.empty() ? *node.members.front() : node;
}

// Inserts one line (horizontal or vertical) below `node`, splitting it at
// the children it crosses; iterative, so nesting depth does not matter.
int InsertLine(CBoxTree& tree, const CSourcedRuling& line, const CPdfiumPathObject* path, CBoxNode* node,
               bool horizontal) {
  if (!node) return kBoxTreeNoNode;
  const float m = tree.Tolerances().minLineLength;
  if (line.line.end - line.line.start < m) return kBoxTreeShortLine;
  const uint32_t colour = BoxColour(path);
  struct Work {
    CSourcedRuling line;
    CBoxNode* node;
  };
  std::vector<Work> stack{{line, node}};
  while (!stack.empty()) {
    // The entry is copied, not referenced: the pushes below may move the stack's storage while its
    // values are still being read.
    const Work work = stack.back();
    stack.pop_back();
    const CRulingLine& l = work.line.line;
    if (l.end - l.start < m) continue;
    CBoxNode* n = work.node;
    bool split = false;
    for (const auto& child : n->children) {
      const CPdfiumRect& c = child->rect;
      const float lowSide = horizontal ? c.bottom : c.left;
      const float highSide = horizontal ? c.top : c.right;
      const float alongLow = horizontal ? c.left : c.bottom;
      const float alongHigh = horizontal ? c.right : c.top;
      // The line must run more than the margin inside both sides, so one along a box's border
      // stays with the parent. For a child from 10 to 20, a line at 11 does not cross it and one
      // at 15 does; a child 3 or less across is not crossed at all.
      if (!(highSide - kLineCrossingMargin > l.position && l.position > lowSide + kLineCrossingMargin)) continue;
      const float lo = std::max(l.start, alongLow);
      const float hi = std::min(l.end, alongHigh);
      if (!(hi - lo >= m)) continue;
      // A line from 0 to 100 over a child from 30 to 60 becomes 60 to 100 and 0 to 30, which go
      // back to this node to meet its other children, and 30 to 60, which goes into the child. A
      // rest shorter than the minimum length is lost: with a minimum of 5 and a child starting at
      // 3, the piece from 0 to 3 is dropped.
      if (l.end - alongHigh >= m) {
        Work right = work;
        right.line.line.start = alongHigh;
        stack.push_back(right);
      }
      if (alongLow - l.start >= m) {
        Work left = work;
        left.line.line.end = alongLow;
        stack.push_back(left);
      }
      Work middle = work;
      middle.line.line.start = lo;
      middle.line.line.end = hi;
      middle.node = child.get();
      stack.push_back(middle);
      split = true;
      break;
    }
    if (split) continue;
    bool visible = n->colour != colour;
    // A mixed group has no single colour to compare with, so the first member that holds the whole
    // piece decides. A piece that no member holds alone, such as one running across two members,
    // counts as visible.
    if (n->Has(kBoxMixedColours)) {
      visible = true;
      for (const auto& member : n->members) {
        const CPdfiumRect& r = member->rect;
        const float acrossLow = horizontal ? r.bottom : r.left;
        const float acrossHigh = horizontal ? r.top : r.right;
        const float alongLow = horizontal ? r.left : r.bottom;
        const float alongHigh = horizontal ? r.right : r.top;
        if (alongLow - kBoxContainSlack <= l.start && l.end <= alongHigh + kBoxContainSlack &&
            acrossLow - kBoxContainSlack <= l.position && l.position <= acrossHigh + kBoxContainSlack) {
          visible = member->colour != colour;
          break;
        }
      }
    }
    // At the cap further pieces are dropped without notice; the call still answers kBoxTreeDone.
    if (!visible || tree.linesStored >= grid_limits::kMaxBoxTreeLines) continue;
    (horizontal ? n->horizontalLines : n->verticalLines).push_back(work.line);
    ++tree.linesStored;
  }
  return kBoxTreeDone;
}

}  // namespace

// The root stands for white paper: a white line directly on it is dropped as invisible, and a
// white box directly on it is marked as the same colour as its parent.
CBoxTree::CBoxTree(const CGridTolerances& tolerances) : tolerances_(tolerances), root_(std::make_unique<CBoxNode>()) {
  root_->id = -1;
  root_->colour = 0xFFFFFF;
  root_->flags = kBoxRoot;
}

int AddPathToBoxTree(CBoxTree& tree, const CPdfiumPathObject* path, PdfiumObjectPosition position,
                     const CPdfiumMatrix& walk, uint32_t layerIndex, int32_t id) {
  if (!path) return kBoxTreeNoPath;
  if (path->stroke) return kBoxTreeStroked;
  if (path->fillMode == PdfiumFillMode::kNone || FillAlphaByte(*path) <= kInvisibleAlphaByte) {
    return kBoxTreeNotFilled;
  }
  const CGridTolerances& t = tree.Tolerances();
  std::vector<CGridBox> rects;
  // The shape tests run only when no plain rectangles are found, and they give one box for the
  // whole path, whereas the first test can give several.
  if (!FindSubpathRectangles(*path, walk, &rects)) {
    CGridBox r;
    if (MatchRoundedRectangle(*path, walk, &r) || ApproximateShapeRectangle(*path, walk, t, &r)) {
      rects.push_back(r);
    } else {
      return kBoxTreeNoRectangle;
    }
  }
  const CRulingSource source{position, layerIndex};
  for (const CGridBox& box : rects) {
    const CPdfiumRect& r = box.rect;
    if (!IsFinite(r)) continue;
    switch (ClassifyExtent({r.left, r.top}, {r.right, r.bottom}, t.thinTolerance)) {
      case ExtentClass::kExtentVertical:
        // The fill's thickness turns into a half width around its middle: a fill from left 10 to
        // right 12 becomes a line at position 11 with half width 1, running from its lower to its
        // upper edge.
        InsertVerticalLine(tree,
                           {{-1, (r.right - r.left) / 2, std::min(r.bottom, r.top), std::max(r.bottom, r.top),
                             (r.left + r.right) / 2},
                            source},
                           path, &tree.Root());
        break;
      case ExtentClass::kExtentHorizontal:
        InsertHorizontalLine(tree,
                             {{-1, (r.top - r.bottom) / 2, std::min(r.left, r.right), std::max(r.left, r.right),
                               (r.bottom + r.top) / 2},
                              source},
                             path, &tree.Root());
        break;
      case ExtentClass::kExtentBox:
        InsertBox(tree, box, path, &tree.Root(), id);
        break;
    }
  }
  return kBoxTreeDone;
}

int InsertBox(CBoxTree& tree, const CGridBox& box, const CPdfiumPathObject* path, CBoxNode* node, int32_t id) {
  if (!node) return kBoxTreeNoNode;
  const CPdfiumRect& b = box.rect;
  // A box with a bad edge or one past the node cap is skipped, yet the answer is kBoxTreeDone, so
  // callers cannot tell it from an inserted one.
  if (!IsFinite(b) || tree.nodesMade >= grid_limits::kMaxBoxTreeNodes) return kBoxTreeDone;
  // Descend into the child that contains the box; children it covers are
  // painted over.
  CBoxNode* n = node;
  for (bool descended = true; descended;) {
    descended = false;
    for (size_t i = 0; i < n->children.size();) {
      CBoxNode& c = *n->children[i];
      // This test comes before the covering test, so a box of the same size as a child is nested
      // in it rather than replacing it.
      if (ContainsWithin(c.rect, b, kBoxContainSlack)) {
        n = &c;
        // The caller's id is used only for a box placed directly below the start node; a nested
        // one takes the tree's next id.
        id = -1;
        descended = true;
        break;
      }
      if (ContainsWithin(b, c.rect, kBoxContainSlack)) {
        // The call empties the slot and the erase removes it. The index stays, because the next
        // child has moved into this place. The count of nodes made is not lowered, so the cap
        // bounds all nodes ever inserted, not those still alive.
        DestroyBoxNode(std::move(n->children[i]));
        n->children.erase(n->children.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
    }
  }
  const uint32_t colour = BoxColour(path);
  bool sameAsParent = n->colour == colour;
  if (n->Has(kBoxMixedColours)) {
    sameAsParent = false;
    for (const auto& member : n->members) {
      // Within a mixed group the box is compared with the member it lies on. The wider slack lets
      // it stick out of that member by up to 1; if no member holds it, it counts as differently
      // coloured.
      if (ContainsWithin(member->rect, b, kMemberContainSlack)) {
        sameAsParent = member->colour == colour;
        break;
      }
    }
  }
  auto fresh = std::make_unique<CBoxNode>();
  ++tree.nodesMade;
  fresh->id = id == -1 ? tree.nextId++ : id;
  fresh->colour = colour;
  fresh->flags = sameAsParent ? static_cast<uint32_t>(kBoxSameAsParent) : 0u;
  fresh->rect = b;
  fresh->extra = static_cast<uint32_t>(box.id);
  fresh->source = path;
  fresh->parent = n;
  // Each merge makes the new node larger, so siblings refused before may fit now and the scan
  // starts again. With a strip 0 to 20 wide on top and a box 0 to 10 below it, a new box 10 to 20
  // first fits only the lower box; the two joined are 0 to 20 wide and then fit the strip. Each
  // merge takes one child away, so the loop ends.
  for (size_t i = 0; i < n->children.size();) {
    std::unique_ptr<CBoxNode> group = MergeAdjacentBoxes(n->children[i], fresh, tree.Tolerances());
    if (group) {
      // The merge has taken the child out of its slot, so the empty pointer must go before the
      // next pass.
      n->children.erase(n->children.begin() + static_cast<std::ptrdiff_t>(i));
      fresh = std::move(group);
      i = 0;
    } else {
      ++i;
    }
  }
  fresh->parent = n;
  n->children.push_back(std::move(fresh));
  return kBoxTreeDone;
}

int InsertHorizontalLine(CBoxTree& tree, const CSourcedRuling& line, const CPdfiumPathObject* path, CBoxNode* node) {
  return InsertLine(tree, line, path, node, true);
}

int InsertVerticalLine(CBoxTree& tree, const CSourcedRuling& line, const CPdfiumPathObject* path, CBoxNode* node) {
  return InsertLine(tree, line, path, node, false);
}

std::unique_ptr<CBoxNode> MergeAdjacentBoxes(std::unique_ptr<CBoxNode>& a, std::unique_ptr<CBoxNode>& b,
                                             const CGridTolerances& tolerances) {
  if (!a || !b) return nullptr;
  const float e = tolerances.edgeTolerance;
  const float t = tolerances.thinTolerance;
  const CPdfiumRect& ra = a->rect;
  const CPdfiumRect& rb = b->rect;
  const bool sameLR = std::fabs(rb.left - ra.left) <= e && std::fabs(rb.right - ra.right) <= e;
  const bool sameBottom = std::fabs(ra.bottom - rb.bottom) <= e;
  const bool sameTop = std::fabs(ra.top - rb.top) <= e;
  std::unique_ptr<CBoxNode>* first = nullptr;
  std::unique_ptr<CBoxNode>* second = nullptr;
  bool stacked = false;
  // Exactly one pair of sides may agree: boxes equal in both directions lie on each other and do
  // not form a band. From here on, first is the left or upper box and second the right or lower
  // one.
  if (sameBottom && sameTop && !sameLR) {
    const bool aFirst = ra.left <= rb.left;
    first = aFirst ? &a : &b;
    second = aFirst ? &b : &a;
    // Only a gap wider than the thin tolerance prevents the merge; boxes that overlap are joined
    // too.
    if ((*second)->rect.left - t > (*first)->rect.right) return nullptr;
  } else if (sameLR && !(sameBottom && sameTop)) {
    stacked = true;
    const bool aFirst = ra.top >= rb.top;
    first = aFirst ? &a : &b;
    second = aFirst ? &b : &a;
    if ((*first)->rect.bottom > (*second)->rect.top + t) return nullptr;
  } else {
    return nullptr;
  }

  // The seam, from the two boxes as they are before the merge.
  const CPdfiumRect f = (*first)->rect;
  const CPdfiumRect s = (*second)->rect;
  bool hasSeam = true;
  CRulingLine seam;
  // What lies behind shows through a gap, so it is a line whatever the two colours are. With the
  // upper box ending at 100 and the lower starting at 98, the seam is at 99 with half width 1.
  if (stacked && f.bottom > s.top) {
    seam = {-1, (f.bottom - s.top) / 2, std::min(f.left, f.right), std::max(f.left, f.right), (f.bottom + s.top) / 2};
  } else if (!stacked && s.left > f.right) {
    seam = {-1, (s.left - f.right) / 2, std::min(f.bottom, f.top), std::max(f.bottom, f.top), (s.left + f.right) / 2};
  } else {
    const CBoxNode& firstBox = LastBox(**first);
    const CBoxNode& secondBox = FirstBox(**second);
    if (firstBox.colour == secondBox.colour) {
      // Without a gap, the edge of the box with the larger id is the visible border. If the upper
      // box ends at 98 and the lower reaches up to 100, ids 4 and 7 put the seam at 100, and ids 7
      // and 4 put it at 98.
      hasSeam = false;
    } else if (firstBox.id < secondBox.id) {
      seam = stacked ? CRulingLine{-1, 0.0f, std::min(s.left, s.right), std::max(s.left, s.right), s.top}
                     : CRulingLine{-1, 0.0f, std::min(s.bottom, s.top), std::max(s.bottom, s.top), s.left};
    } else {
      seam = stacked ? CRulingLine{-1, 0.0f, std::min(f.left, f.right), std::max(f.left, f.right), f.bottom}
                     : CRulingLine{-1, 0.0f, std::min(f.bottom, f.top), std::max(f.bottom, f.top), f.right};
    }
  }

  std::unique_ptr<CBoxNode> group;
  std::unique_ptr<CBoxNode> other;
  // An existing group is kept and takes in the other side, so groups do not nest as members. When
  // both sides are groups, the second is emptied into the first.
  if ((*first)->Has(kBoxGroup)) {
    group = std::move(*first);
    other = std::move(*second);
  } else if ((*second)->Has(kBoxGroup)) {
    group = std::move(*second);
    other = std::move(*first);
  } else {
    // The first box becomes the group's first member. The group copies its id, colour and
    // rectangle and takes over its children and lines, so it can stand in its place in the tree.
    std::unique_ptr<CBoxNode> single = std::move(*first);
    group = std::make_unique<CBoxNode>();
    group->id = single->id;
    group->colour = single->colour;
    group->flags = single->flags | kBoxGroup;
    group->rect = single->rect;
    group->extra = single->extra;
    group->parent = single->parent;
    MoveChildren(*single, group.get());
    MoveLines(*single, group.get());
    single->parent = group.get();
    group->members.push_back(std::move(single));
    other = std::move(*second);
  }
  MergeIntoGroup(group.get(), std::move(other), e);
  // The seam is stored without a source, as it belongs to the space between two fills and not to
  // one page object.
  if (hasSeam) {
    (stacked ? group->horizontalLines : group->verticalLines).push_back({seam, {}});
  }
  return group;
}

// Taking the pointer by value leaves the caller's slot null; the caller still has to erase that
// slot.
void DestroyBoxNode(std::unique_ptr<CBoxNode> node) { node.reset(); }
