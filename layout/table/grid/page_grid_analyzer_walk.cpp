// The collection walk of the page grid analysis: which page objects give
// rulings, boxes and marks, in normal and in form-field mode.

#include <algorithm>

#include "layout/table/grid/box_tree.h"
#include "layout/table/grid/grid_flags.h"
#include "layout/table/grid/grid_limits.h"
#include "layout/table/grid/grid_paint.h"
#include "layout/table/grid/line_segment.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/grid/path_shapes.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// An image or thin fill this long across counts as a line.
constexpr float kMinImageLineLength = 10.0f;
// A thin fill no thicker than this is a ruling even when it is no box.
constexpr float kThinFillLimit = 2.5f;
// Large areas: both sides above the first, one above the second; or one
// side above the third.
constexpr float kLargeAreaSide = 25.0f;
constexpr float kLargeAreaLongSide = 100.0f;
// Used apart from the test below, by the box case of a filled path: a box 600 by 20 fails
// IsLargeArea but is kept as a large area through this limit.
constexpr float kLargeAreaAnySide = 500.0f;
// Colour components at or above (at or below) these are near white (near
// black).
constexpr uint32_t kNearWhite = 251;
constexpr uint32_t kNearBlack = 5;

// 30 by 120 is large; 90 by 90 is not, as neither side passes 100, and 20 by 400 is not, as one
// side is too short.
bool IsLargeArea(float w, float h) {
  return w > kLargeAreaSide && h > kLargeAreaSide && (w > kLargeAreaLongSide || h > kLargeAreaLongSide);
}

}  // namespace

// Reads one list and does not enter forms, so the run's matrix alone maps the text boxes when they
// are counted later.
void CPageGridAnalyzer::CollectTextObjects() {
  textObjects.clear();
  CPdfiumPageObjects* content = GetObjectLists();
  if (!content) return;
  for (auto pos = content->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) break;
    if (object->IsText()) textObjects.push_back(object);
  }
}

int32_t CPageGridAnalyzer::CollectRulings(CPdfiumPageObjects* content) {
  if (!content || !page || content->GetParseState() != PdfiumParseState::kParsed) return -1;
  // Lists entered by an earlier run would otherwise be refused as already met.
  walkedLists_.clear();
  walkDepth_ = 0;
  // The tree lives only for this call, so its boxes or rulings have to be emitted before the
  // return.
  CBoxTree tree(tolerances);
  int32_t result = 0;
  if (!(flags & kGridFormFieldMode)) {
    result = WalkContentList(content, matrix, nullptr, &tree);
    // The root stands for no box of its own, so emission starts at its children.
    for (const auto& child : tree.Root().children) EmitBoxes(child.get());
  } else {
    result = WalkContentList(content, matrix, &tree, nullptr);
    EmitHorizontalBoxRulings(tree.Root());
    EmitVerticalBoxRulings(tree.Root());
  }
  return result;
}

int32_t CPageGridAnalyzer::WalkContentList(CPdfiumPageObjects* content, const CPdfiumMatrix& walk, CBoxTree* formTree,
                                           CBoxTree* boxTree) {
  if (!content || content->GetParseState() != PdfiumParseState::kParsed) return -1;
  // Forms nested too deep, or a list met twice, are not walked again.
  if (walkDepth_ > grid_limits::kMaxFormDepth || !walkedLists_.insert(content).second) return -1;
  largeAreas.clear();
  walkLayers.push_back({content, walk});
  // Taken right after the push and kept in a local, because forms met below push further layers
  // and the last index would no longer be this list's.
  const uint32_t layer = static_cast<uint32_t>(walkLayers.size() - 1);
  const bool pageTest = (flags & kGridPageElementMode) != 0;
  for (auto pos = content->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    if (const CPdfiumFormObject* form = object->AsForm()) {
      if ((flags & kGridSkipForms) || !form->GetForm()) continue;
      ++walkDepth_;
      // The result is ignored, so a form that cannot be walked does not stop its parent. With a
      // null box tree, solid boxes inside a form go straight to the box list.
      WalkContentList(form->GetForm(), form->formMatrix * walk, formTree, nullptr);
      --walkDepth_;
    } else if (object->IsImage()) {
      if (pageTest && !OnPage(*object, walk)) continue;
      ImageObject(*object, pos, layer, walk);
    } else if (const CPdfiumPathObject* path = object->AsPath()) {
      if (pageTest && !OnPage(*object, walk)) continue;
      const CPdfiumPathData* data = path->path.GetObject();
      if (!data || data->GetPointCount() < 2) continue;
      bool stroked = false, filled = false;
      GetPaintVisibility(*path, &stroked, &filled);
      // The stroke takes precedence: a path both stroked and filled is only decomposed, and its
      // fill gives neither a box nor a large area.
      if (stroked) {
        DecomposeStroke(*path, walk, &strokeHorizontal_, &strokeVertical_);
        for (const CRulingLine& line : strokeHorizontal_) AddHorizontalRuling(pos, layer, line);
        for (const CRulingLine& line : strokeVertical_) AddVerticalRuling(pos, layer, line);
      } else if (filled) {
        if (flags & kGridFormFieldMode) {
          if (formTree) AddPathToBoxTree(*formTree, path, pos, walk, layer, -1);
        } else {
          FilledPath(*path, pos, layer, walk, boxTree);
        }
      }
    }
  }
  return 0;
}

bool CPageGridAnalyzer::OnPage(const CPdfiumPageObject& object, const CPdfiumMatrix& walk) const {
  if (!page) return false;
  // The box is rounded outward but the page box is not: with a page edge at 595.5, an object
  // ending at 595.2 becomes 596 and is off the page.
  const CPdfiumIntRect box = walk.TransformRect(object.GetBBox()).GetOuterRect();
  const CPdfiumRect& pageBox = page->GetBBox();
  return static_cast<float>(box.left) >= pageBox.left && static_cast<float>(box.right) <= pageBox.right &&
         static_cast<float>(box.bottom) >= pageBox.bottom && static_cast<float>(box.top) <= pageBox.top;
}

void CPageGridAnalyzer::AddLargeArea(const CLargeArea& area) {
  // Areas beyond the limit are dropped, and later fills are judged against the first ones only.
  if (largeAreas.size() < grid_limits::kMaxLargeAreas) largeAreas.push_back(area);
}

void CPageGridAnalyzer::ImageObject(const CPdfiumPageObject& image, PdfiumObjectPosition position, uint32_t layer,
                                    const CPdfiumMatrix& walk) {
  // Width comes from the top edge and height from the left edge, which are the image's true sides
  // as long as the matrix scales, shifts or mirrors.
  const CPdfiumRect b = image.GetBBox();
  const CPdfiumPoint p1 = walk.Transform({b.left, b.top});
  const CPdfiumPoint p2 = walk.Transform({b.right, b.top});
  const CPdfiumPoint p3 = walk.Transform({b.left, b.bottom});
  const float xmin = std::min(p1.x, p2.x), xmax = std::max(p1.x, p2.x);
  const float ymin = std::min(p1.y, p3.y), ymax = std::max(p1.y, p3.y);
  const float w = xmax - xmin, h = ymax - ymin;
  const float m = tolerances.minLineLength;
  // A thin image becomes a ruling along its middle, with half its thickness as half width.
  if (w < m && h > kMinImageLineLength) {
    AddVerticalRuling(position, layer, {-1, w / 2, ymin, ymax, (p1.x + p2.x) / 2});
  } else if (w > kMinImageLineLength && h < m) {
    AddHorizontalRuling(position, layer, {-1, h / 2, xmin, xmax, (p1.y + p3.y) / 2});
  } else if (IsLargeArea(w, h)) {
    // Colour 0 differs from white, so a near-white box over an image can count as visible.
    AddLargeArea({0, CPdfiumRect::FromLRBT(p1.x, p2.x, p3.y, p1.y), 0});
  }
}

void CPageGridAnalyzer::FilledPath(const CPdfiumPathObject& path, PdfiumObjectPosition position, uint32_t layer,
                                   const CPdfiumMatrix& walk, CBoxTree* boxTree) {
  CGridBox found;
  // The thin-shape match is tried only when the rectangle match fails; either one fills `found`.
  // What matches neither can still be recorded as a large circle.
  if (!IsRectangularPath(path, walk, tolerances, &found) && !MatchThinShape(path, walk, tolerances, &found)) {
    MatchCircle(path, walk, true);
    return;
  }
  const CPdfiumRect& r = found.rect;
  const ExtentClass c = ClassifyExtent({r.left, r.top}, {r.right, r.bottom}, tolerances.thinTolerance);
  // Judged before this fill joins the large areas; otherwise a large fill with the nonzero rule
  // would overlap itself and never be solid.
  const bool solid = IsSolidBox(r, path);
  const float w = r.right - r.left, h = r.top - r.bottom;
  const float m = tolerances.minLineLength;
  switch (c) {
    case ExtentClass::kExtentVertical:
      // Being solid lifts the thickness limit: a fill 2 wide passes either way, one 3 wide only
      // when solid. The length minimum holds for both.
      if ((solid || w <= kThinFillLimit) && h >= m) {
        AddVerticalRuling(position, layer,
                          {-1, w / 2, std::min(r.bottom, r.top), std::max(r.bottom, r.top), (r.left + r.right) / 2});
      }
      break;
    case ExtentClass::kExtentHorizontal:
      if ((solid || h <= kThinFillLimit) && w >= m) {
        AddHorizontalRuling(position, layer,
                            {-1, h / 2, std::min(r.left, r.right), std::max(r.left, r.right), (r.bottom + r.top) / 2});
      }
      break;
    case ExtentClass::kExtentBox:
      if (IsLargeArea(w, h) || w > kLargeAreaAnySide || h > kLargeAreaAnySide) {
        AddLargeArea({FillColorRRGGBB(path, 0xFFFFFF, 0x000000), r, 0});
      }
      if (solid) {
        if (boxTree) {
          // An id is used up only for boxes entering the tree, and EmitBoxes carries it into the
          // box record; boxes from forms are added with 0.
          const int32_t id = static_cast<int32_t>(nextId++);
          AddPathToBoxTree(*boxTree, &path, position, walk, layer, id);
        } else {
          CGridBox box{r, 0};
          AddBox(box, boxes);
        }
      }
      break;
  }
}

bool CPageGridAnalyzer::IsSolidBox(const CPdfiumRect& rect, const CPdfiumPathObject& path) const {
  CPdfiumRect r = rect;
  r.Normalize();
  // More than half must be covered in each direction: for a box 100 by 40, an overlap of 60 by 30
  // counts, but 60 by 20 does not.
  auto overlaps = [&](const CLargeArea& area) {
    CPdfiumRect inter = r;
    inter.Intersect(area.rect);
    return !inter.IsEmpty() && 2 * inter.Width() > r.Width() && 2 * inter.Height() > r.Height();
  };
  if (path.colorState.HasRef()) {
    const uint32_t rgb = FillColorRRGGBB(path, 0, 0);
    const uint32_t red = rgb >> 16 & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
    // All three components must reach the limit: 0xFBFBFB is near white, 0xFBFBFA is not and goes
    // on to the tests below.
    if (red >= kNearWhite && green >= kNearWhite && blue >= kNearWhite) {
      return std::any_of(largeAreas.begin(), largeAreas.end(),
                         [&](const CLargeArea& a) { return a.colour != 0xFFFFFF && overlaps(a); });
    }
    if (red <= kNearBlack && green <= kNearBlack && blue <= kNearBlack) return true;
  }
  // Here a large area of whatever colour, white included, hides the box, unlike in the near-white
  // test. Fill modes other than nonzero winding pass without it.
  if (path.fillMode == PdfiumFillMode::kWinding) return std::none_of(largeAreas.begin(), largeAreas.end(), overlaps);
  return true;
}

uint32_t CPageGridAnalyzer::CountTextObjectsInRect(const CPdfiumRect& rect) const {
  const CPdfiumIntRect area = rect.GetOuterRect();
  uint32_t count = 0;
  for (const CPdfiumPageObject* text : textObjects) {
    const CPdfiumIntRect box = matrix.TransformRect(text->GetBBox()).GetOuterRect();
    const int64_t left = std::max(box.left, area.left), right = std::min(box.right, area.right);
    const int64_t bottom = std::max(box.bottom, area.bottom), top = std::min(box.top, area.top);
    // Strict comparisons: boxes that only share an edge, such as 10 to 20 and 20 to 30, do not
    // count.
    if (right > left && top > bottom) ++count;
  }
  return count;
}

bool CPageGridAnalyzer::IsSingleSegmentPath(const CPdfiumPathObject& path) {
  const CPdfiumPathData* data = path.path.GetObject();
  return data && data->GetPointCount() == 2 &&
         (data->GetPoints()[1].flags & static_cast<uint8_t>(PdfiumPathPointType::kLineTo)) != 0;
}

// Walks the tree with its own stack, so deep nesting costs no call depth. A node is emitted after
// its children, which puts inner boxes before the boxes around them.
void CPageGridAnalyzer::EmitBoxes(CBoxNode* node) {
  if (!node) return;
  struct Frame {
    CBoxNode* node;
    size_t next;
  };
  std::vector<Frame> stack;
  auto emit = [this](CBoxNode* box) {
    box->extra = static_cast<uint32_t>(box->id);
    CGridBox record{box->rect, box->id};
    AddBox(record, boxes);
  };
  // A group becomes one box per run of members of one colour; the last run
  // goes on as the node whose children are looked at.
  auto open = [&](CBoxNode* n) {
    // Members coloured A, A, B, A give one box for the first two and one for B; the last A stays
    // open and is emitted when its frame is popped. The group's own rectangle and children are not
    // used.
    CBoxNode* current = n;
    if (!current->members.empty()) {
      CBoxNode* head = current->members.front().get();
      for (size_t i = 1; i < current->members.size(); ++i) {
        CBoxNode* member = current->members[i].get();
        if (member->colour == head->colour) {
          head->rect.Union(member->rect);
        } else {
          emit(head);
          head = member;
        }
      }
      current = head;
    }
    stack.push_back({current, 0});
  };
  open(node);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next < frame.node->children.size()) {
      // The frame is read and advanced before `open` pushes, since a push may move the frames and
      // leave the reference dangling.
      CBoxNode* parent = frame.node;
      CBoxNode* child = parent->children[frame.next++].get();
      // A child of its parent's colour is passed over together with everything below it.
      if (child->colour != parent->colour) open(child);
      continue;
    }
    CBoxNode* done = frame.node;
    stack.pop_back();
    emit(done);
  }
}

void CPageGridAnalyzer::EmitHorizontalBoxRulings(const CBoxNode& node) { EmitBoxRulings(node, true); }

void CPageGridAnalyzer::EmitVerticalBoxRulings(const CBoxNode& node) { EmitBoxRulings(node, false); }

// Runs once per direction over the same tree. A node's lines are added on the way down, its edges
// once its children are done.
void CPageGridAnalyzer::EmitBoxRulings(const CBoxNode& root, bool horizontal) {
  // Masks the high half of each component, so light means each is at least 0xF0: 0xF5F0FF passes,
  // 0xEFFFFF does not.
  constexpr uint32_t kLight = 0xF0F0F0;
  auto add = [&](PdfiumObjectPosition position, uint32_t layer, const CRulingLine& line) {
    if (horizontal) {
      AddHorizontalRuling(position, layer, line);
    } else {
      AddVerticalRuling(position, layer, line);
    }
  };
  auto lines = [&](const CBoxNode& n) {
    for (const CSourcedRuling& l : horizontal ? n.horizontalLines : n.verticalLines) {
      add(l.source.position, l.source.layerIndex, l.line);
    }
  };
  struct Frame {
    const CBoxNode* node;
    size_t next;
  };
  std::vector<Frame> stack{{&root, 0}};
  // The loop adds lines only for children, so the root's own are added here.
  lines(root);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next < frame.node->children.size()) {
      const CBoxNode* child = frame.node->children[frame.next++].get();
      lines(*child);
      stack.push_back({child, 0});
      continue;
    }
    // Refers to the node and not to the frame, so it stays valid after the pop.
    const CBoxNode& n = *frame.node;
    stack.pop_back();
    // Such nodes give no edges, though their lines have already been added above.
    if (n.Has(kBoxRoot) || n.Has(kBoxSameAsParent)) continue;
    // A group gives its edges whatever its colour; other nodes must be light and have no children.
    if (!(n.Has(kBoxGroup) || (n.children.empty() && (n.colour & kLight) == kLight))) continue;
    const CPdfiumRect& r = n.rect;
    if (horizontal) {
      // An edge is not tied to one page object, hence the null position, layer 0 and zero half
      // width.
      add(nullptr, 0, {-1, 0.0f, std::min(r.left, r.right), std::max(r.left, r.right), r.top});
      add(nullptr, 0, {-1, 0.0f, r.left, r.right, r.bottom});
    } else {
      add(nullptr, 0, {-1, 0.0f, std::min(r.bottom, r.top), std::max(r.bottom, r.top), r.left});
      add(nullptr, 0, {-1, 0.0f, r.bottom, r.top, r.right});
    }
  }
}
