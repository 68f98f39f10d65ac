#include "layout/table/ruled/ruled_box_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "layout/model/layout_page.h"
#include "layout/extract/path_segments.h"
#include "layout/extract/safe_sort.h"
#include "layout/model/path_tests.h"
#include "layout/table/ruled/block_reach.h"
#include "layout/table/ruled/nested_box.h"
#include "layout/table/ruled/path_box.h"
#include "layout/table/ruled/ruled_limits.h"
#include "layout/table/ruled/ruling_box.h"
#include "layout/table/ruled/ruling_pair.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// Rulings closer than this count as touching, collinear or on one line.
constexpr float kNear = 0.1f;
// The least side of a box outline, of a pair's overlap and of a closed box.
constexpr float kMinSide = 5.0f;
// Paths at most this thick are rulings.
constexpr float kMaxRulingThickness = 1.0f;
// The least side of a box kept, and the largest share of the page it may
// cover.
constexpr float kMinBoxSide = 10.0f;
constexpr float kMaxPageShare = 0.3f;
// A box covers another holding more than this share of it; a covered box
// of more than this share of the cover's area is its double frame.
constexpr float kCoverShare = 0.8f;
// Boxes more than this many times as large as another neither cover it as
// a double frame nor are covered by it (1 / 1.3 stays clear of 0.8).
constexpr float kSkipAreaFactor = 1.3f;

bool IsFinite(const CPdfiumRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.bottom) && std::isfinite(r.top);
}

// part / whole > 0.8, with the division only where the product could
// answer otherwise.
bool ShareAbove(float part, float whole) {
  if (part > 0.81f * whole) return true;
  if (!(part >= 0.79f * whole)) return false;
  return part / whole > kCoverShare;
}

// True when two rulings' extents touch within 0.1 along both axes.
bool Touch(const CPdfiumRect& a, const CPdfiumRect& b) {
  return std::min(a.right, b.right) + kNear >= std::max(a.left, b.left) &&
         std::min(a.top, b.top) + kNear >= std::max(a.bottom, b.bottom);
}

bool InteriorsMeet(const CPdfiumRect& a, const CPdfiumRect& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool RulingLess(const CRuledLine& a, const CRuledLine& b) {
  if (std::fabs(a.rect.top - b.rect.top) <= kNear) return a.rect.left < b.rect.left;
  return a.rect.top > b.rect.top;
}

std::shared_ptr<CRuledLine> MakeRuling(const std::shared_ptr<CPathElement>& element, const CPdfiumRect& rect) {
  auto ruling = std::make_shared<CRuledLine>();
  ruling->horizontal = rect.Width() > rect.Height();
  ruling->rect = rect;
  ruling->sources.push_back(element);
  return ruling;
}

// True when the path's first two points lie on one vertical or one
// horizontal line.
bool StartsAxisParallel(const CPathElement& element) {
  const CPdfiumPathObject* path = element.GetPathObject();
  const CPdfiumPathData* data = path ? path->path.GetObject() : nullptr;
  if (!data || data->GetPointCount() < 2) return false;
  const CPdfiumPoint p0 = data->GetPoint(0);
  const CPdfiumPoint p1 = data->GetPoint(1);
  return std::fabs(p0.x - p1.x) < kNear || std::fabs(p0.y - p1.y) < kNear;
}

// The rulings, boxes and the state of one search.
struct SearchLists {
  CRuledLineList horizontals;
  CRuledLineList verticals;
  // Set once an orientation holds more rulings than are paired; its list
  // is dropped then.
  bool tooManyHorizontals = false;
  bool tooManyVerticals = false;
  CRuledBoxList boxes;

  void AddRuling(std::shared_ptr<CRuledLine> ruling) {
    CRuledLineList& list = ruling->horizontal ? horizontals : verticals;
    bool& tooMany = ruling->horizontal ? tooManyHorizontals : tooManyVerticals;
    if (tooMany) return;
    if (list.size() >= ruled_limits::kMaxRulings) {
      tooMany = true;
      CRuledLineList().swap(list);
      return;
    }
    list.push_back(std::move(ruling));
  }
  bool TooManyBoxes() const { return boxes.size() > ruled_limits::kMaxBoxes; }
};

// Step 1: every path element becomes a ruling, a path box or nothing.
void ClassifyPaths(const std::vector<std::shared_ptr<CPathElement>>& paths, SearchLists& lists) {
  for (const std::shared_ptr<CPathElement>& element : paths) {
    // An annotation's drawing lies over the page: it frames no table.
    if (!element || element->overlay || !StartsAxisParallel(*element)) continue;
    CPdfiumRect rect = element->rect;
    if (!IsFinite(rect)) continue;
    rect.Normalize();
    if (IsLineSegmentPath(*element)) {
      lists.AddRuling(MakeRuling(element, rect));
      continue;
    }
    if (!ExtractRulingLines(*element, kMinSide)) continue;
    if (rect.Width() <= kMaxRulingThickness || rect.Height() <= kMaxRulingThickness) {
      lists.AddRuling(MakeRuling(element, rect));
      continue;
    }
    lists.boxes.push_back(std::make_shared<CPathBox>(element));
    if (lists.TooManyBoxes()) return;
  }
}

// The common length of two rulings along `horizontal`'s axis.
float CommonLength(const CPdfiumRect& a, const CPdfiumRect& b, bool horizontal) {
  return horizontal ? std::min(a.right, b.right) - std::max(a.left, b.left)
                    : std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
}

// Pairs of facing rulings of one list, appended to `pairs` while the pairs
// of both orientations stay within the cap; false once they would not.
// Blocks of rulings that share too little length with the first ruling of
// a pair are passed over whole.
bool FormPairs(const CRuledLineList& list, bool horizontal, size_t otherPairs, std::vector<CRulingPair>& pairs) {
  CBlockReach blocks(list.size());
  for (size_t k = 0; k < list.size(); ++k) blocks.Note(k, list[k]->rect);
  for (size_t i = 0; i < list.size(); ++i) {
    const CRuledLine& a = *list[i];
    size_t j = i + 1;
    while (j < list.size()) {
      if ((CBlockReach::StartsBlock(j) || j == i + 1) && CommonLength(a.rect, blocks.Reach(j), horizontal) < kMinSide) {
        j = CBlockReach::NextBlock(j);
        continue;
      }
      const size_t k = j++;
      const CRuledLine& b = *list[k];
      if (CommonLength(a.rect, b.rect, horizontal) < kMinSide) continue;
      CRulingPair pair;
      if (horizontal) {
        const bool aUpper = a.rect.top > b.rect.top;
        pair.first = aUpper ? list[i] : list[k];
        pair.second = aUpper ? list[k] : list[i];
        const float y0 = pair.second->rect.bottom;
        const float y1 = pair.first->rect.top;
        if (y1 - y0 < kMinSide) continue;
        pair.span = CPdfiumRect::FromLRBT(std::max(a.rect.left, b.rect.left), std::min(a.rect.right, b.rect.right),
                                          y0, y1);
      } else {
        const bool bLeft = a.rect.left > b.rect.left;
        pair.first = bLeft ? list[k] : list[i];
        pair.second = bLeft ? list[i] : list[k];
        const float x0 = pair.first->rect.left;
        const float x1 = pair.second->rect.right;
        if (x1 - x0 < kMinSide) continue;
        pair.span = CPdfiumRect::FromLRBT(x0, x1, std::max(a.rect.bottom, b.rect.bottom),
                                          std::min(a.rect.top, b.rect.top));
      }
      if (pairs.size() + otherPairs >= ruled_limits::kMaxPairs) return false;
      pairs.push_back(std::move(pair));
    }
  }
  return true;
}

// Steps 3 and 4: boxes closed by a horizontal and a vertical pair whose
// rulings reach each other.
void CloseBoxes(const SearchLists& rulings, CRuledBoxList& boxes) {
  std::vector<CRulingPair> across;
  std::vector<CRulingPair> down;
  if (!FormPairs(rulings.horizontals, true, 0, across)) return;
  if (!FormPairs(rulings.verticals, false, across.size(), down)) return;
  if (across.empty() || down.empty()) return;
  for (const CRulingPair& h : across) {
    for (const CRulingPair& v : down) {
      if (!(v.span.top >= h.first->rect.bottom - kNear) || !(h.second->rect.top + kNear >= v.span.bottom) ||
          !(v.first->rect.right + kNear >= h.span.left) || !(h.span.right >= v.second->rect.left - kNear)) {
        continue;
      }
      CPdfiumRect box = h.span;
      box.Intersect(v.span);
      if (box.Width() < kMinSide || box.Height() < kMinSide) continue;
      boxes.push_back(std::make_shared<CRulingBox>(box, h.first, h.second, v.first, v.second));
      if (boxes.size() > ruled_limits::kMaxBoxes) return;
    }
  }
}

// Step 5: boxes too small or too large for a cell leave the list.
void FilterBySize(CPdfiumRect pageBox, CRuledBoxList& boxes) {
  pageBox.Normalize();
  const float pageArea = pageBox.Width() * pageBox.Height();
  if (!(pageArea > 0.0f) || !std::isfinite(pageArea)) {
    boxes.clear();
    return;
  }
  std::erase_if(boxes, [pageArea](const std::shared_ptr<CRuledBox>& box) {
    const float width = box->rect.Width();
    const float height = box->rect.Height();
    return !(width >= kMinBoxSide) || !(height >= kMinBoxSide) || !(width * height / pageArea <= kMaxPageShare);
  });
}

// The nested pass over a box list. Boxes that leave the list are emptied
// in place (the caller drops them afterwards); each position's rectangle
// (normalised) and area sit beside it. The scan for a box skips whole
// blocks of positions that cannot act on it.
class CNestingScan {
 public:
  explicit CNestingScan(CRuledBoxList& boxes)
      : boxes_(boxes), rects_(boxes.size()), areas_(boxes.size()), blocks_(boxes.size()) {
    for (size_t k = 0; k < boxes_.size(); ++k) {
      rects_[k] = boxes_[k]->rect;
      rects_[k].Normalize();
      areas_[k] = rects_[k].Width() * rects_[k].Height();
      Note(k);
    }
  }

  void Run() {
    const size_t n = boxes_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!boxes_[i]) continue;
      size_t j = i + 1;
      while (j < n) {
        if ((CBlockReach::StartsBlock(j) || j == i + 1) && SkipsBlock(j, i)) {
          j = CBlockReach::NextBlock(j);
        } else if (areas_[j] > kSkipAreaFactor * areas_[i] || !InteriorsMeet(rects_[i], rects_[j])) {
          ++j;
        } else if (Covers(i, j)) {
          if (ShareAbove(areas_[j], areas_[i])) {
            boxes_[i] = std::make_shared<CNestedBox>(boxes_[i], boxes_[j]);
            Drop(j);
            ++j;
          } else {
            Exchange(i, j);
            j = i + 1;
          }
        } else if (Covers(j, i) && ShareAbove(areas_[i], areas_[j])) {
          boxes_[i] = std::make_shared<CNestedBox>(boxes_[j], boxes_[i]);
          rects_[i] = rects_[j];
          areas_[i] = areas_[j];
          Note(i);
          Drop(j);
          j = i + 1;
        } else {
          ++j;
        }
      }
    }
  }

 private:
  void Note(size_t k) { blocks_.Note(k, rects_[k], areas_[k]); }
  // The scan asks only for boxes whose insides meet, on normalised
  // rectangles, so containment and the common area are plain compares.
  bool Covers(size_t a, size_t b) const {
    const CPdfiumRect& ra = rects_[a];
    const CPdfiumRect& rb = rects_[b];
    if (rb.left >= ra.left && rb.right <= ra.right && rb.bottom >= ra.bottom && rb.top <= ra.top) return true;
    if (!(areas_[a] >= areas_[b])) return false;
    const float width = std::min(ra.right, rb.right) - std::max(ra.left, rb.left);
    const float height = std::min(ra.top, rb.top) - std::max(ra.bottom, rb.bottom);
    return ShareAbove(width * height, areas_[b]);
  }
  // A box acts on the one scanned for only when their insides meet and it
  // is not much larger: it must be covered by it, or cover it while less
  // than 1.25 times as large. Boxes gone from the list count as too large.
  bool SkipsBlock(size_t position, size_t i) const {
    return !InteriorsMeet(blocks_.Reach(position), rects_[i]) ||
           blocks_.LeastArea(position) > kSkipAreaFactor * areas_[i];
  }
  void Drop(size_t k) {
    boxes_[k].reset();
    areas_[k] = std::numeric_limits<float>::infinity();
  }
  void Exchange(size_t a, size_t b) {
    std::swap(boxes_[a], boxes_[b]);
    std::swap(rects_[a], rects_[b]);
    std::swap(areas_[a], areas_[b]);
    Note(a);
    Note(b);
  }

  CRuledBoxList& boxes_;
  std::vector<CPdfiumRect> rects_;
  std::vector<float> areas_;
  CBlockReach blocks_;
};

}  // namespace

void SortRulings(CRuledLineList& list) {
  SafeStableSort(list, [](const std::shared_ptr<CRuledLine>& a, const std::shared_ptr<CRuledLine>& b) {
    return RulingLess(*a, *b);
  });
}

void MergeRulings(CRuledLineList& list) {
  // Absorbed rulings are emptied in place and dropped at the end, which
  // keeps the scan order of erasing them one by one. Blocks of rulings too
  // far from the growing ruling are passed over whole.
  CBlockReach blocks(list.size());
  for (size_t k = 0; k < list.size(); ++k) blocks.Note(k, list[k]->rect);
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    CRuledLine& into = *list[i];
    size_t j = i + 1;
    while (j < list.size()) {
      if ((CBlockReach::StartsBlock(j) || j == i + 1) && !Touch(into.rect, blocks.Reach(j))) {
        j = CBlockReach::NextBlock(j);
        continue;
      }
      if (list[j] && into.horizontal == list[j]->horizontal && Touch(into.rect, list[j]->rect)) {
        into.rect.Union(list[j]->rect);
        into.sources.insert(into.sources.end(), list[j]->sources.begin(), list[j]->sources.end());
        list[j].reset();
      }
      ++j;
    }
  }
  std::erase(list, nullptr);
}

void NestRuledBoxes(CRuledBoxList& boxes) {
  CNestingScan scan(boxes);
  scan.Run();
  std::erase(boxes, nullptr);
}

CRuledBoxList FindRuledBoxes(const CLayoutPage& page) { return FindRuledBoxes(page.pathElements, page.GetPageSize()); }

CRuledBoxList FindRuledBoxes(const std::vector<std::shared_ptr<CPathElement>>& paths, const CPdfiumRect& pageBox) {
  SearchLists lists;
  ClassifyPaths(paths, lists);
  if (lists.TooManyBoxes()) return {};

  CRuledLineList& across = lists.horizontals;
  CRuledLineList& down = lists.verticals;
  if (!lists.tooManyHorizontals && !lists.tooManyVerticals && across.size() >= 2 && down.size() >= 2) {
    SortRulings(across);
    SortRulings(down);
    MergeRulings(across);
    MergeRulings(down);
    if (across.size() >= 2 && down.size() >= 2) CloseBoxes(lists, lists.boxes);
    if (lists.TooManyBoxes()) return {};
  }
  CRuledLineList().swap(across);
  CRuledLineList().swap(down);

  FilterBySize(pageBox, lists.boxes);
  NestRuledBoxes(lists.boxes);
  return std::move(lists.boxes);
}
