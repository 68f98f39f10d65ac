/*
 * Thins and groups the graphics of a laid-out page in three passes that edit the page's path and
 * picture lists in place. PreFilter drops what cannot be seen and holds white paths back until it
 * knows whether something lies beneath them; MidFilter turns certain filled paths into region
 * elements. PostFilter pools both lists, sorts them by reading order, gathers near neighbours into
 * clusters, merges overlapping graphics and writes the result back. Elements above half the page
 * area are collected in large_, which outlives the call and steers how clusters are split and
 * merged. Order numbers stand for drawing order throughout, because the lists themselves get
 * reordered.
 */
#include "layout/extract/page_element_filter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "layout/extract/limits.h"
#include "layout/extract/rect_math.h"
#include "layout/extract/safe_sort.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/region_element.h"
#include "layout/model/text_frame.h"
#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// Shares of the page area: backgrounds, large elements, and pictures of
// clusters without paths.
constexpr float kBackgroundShare = 0.8f;
// PostFilter's limit: on a 612 by 792 page of 484704 square units, an element above 242352 is
// large.
constexpr float kLargeShare = 0.5f;
// Multiplied with the limit handed to MergeClustersWithPictures, not with the page itself: 0.8 of
// half a page makes 40 percent of the page.
constexpr float kPictureShareWithoutPaths = 0.8f;
// Slack of the page-spanning test and of nearness.
constexpr float kPageSpanSlack = 5.0f;
constexpr float kNearSlack = 5.0f;
// Top edges closer than this count as level in reading order.
constexpr float kReadingOrderTolerance = 0.1f;
// Overlap share that merges two graphics, and that takes a path along.
constexpr float kOverlapShare = 0.5f;

bool Contains(const CPdfiumRect& outer, const CPdfiumRect& inner) { return outer.Contains(inner); }

// True when the boxes overlap or the gap between them is at most 5 on both axes: a right edge at
// 100 is near a left edge at 105, but not one at 106.
bool Near(const CPdfiumRect& a, const CPdfiumRect& b) {
  return std::min(a.right, b.right) + kNearSlack >= std::max(a.left, b.left) &&
         std::min(a.top, b.top) + kNearSlack >= std::max(a.bottom, b.bottom);
}

// A colour's 8-bit red, green and blue (0 when it does not convert).
void ToRgb(const CPdfiumColor& colour, int* r, int* g, int* b) {
  float fr = 0, fg = 0, fb = 0;
  *r = *g = *b = 0;
  if (!colour.GetRGB(&fr, &fg, &fb)) return;
  *r = static_cast<int>(fr * 255 + 0.5f);
  *g = static_cast<int>(fg * 255 + 0.5f);
  *b = static_cast<int>(fb * 255 + 0.5f);
}

bool IsSet(const CPdfiumColor* colour) { return colour && colour->HasBuffer() && colour->CountComponents() > 0; }

// Tests the rounded 8-bit values, so a component of 0.999 still counts (254.745 + 0.5 truncates to
// 255) while 0.99 gives 252 and does not. A colour that fails to convert comes back as black and
// is therefore not white.
bool IsWhite(const CPdfiumColor& colour) {
  int r, g, b;
  ToRgb(colour, &r, &g, &b);
  return r == 255 && g == 255 && b == 255;
}

int32_t PathPoints(const CPathElement& element) {
  const CPdfiumPathObject* path = element.GetPathObject();
  if (!path || !path->path.HasRef()) return 0;
  return static_cast<int32_t>(std::min<size_t>(path->path->GetPointCount(), INT32_MAX));
}

// Later entries move down by one, so a loop that erases must look at the same index again instead
// of advancing.
template <typename T>
void EraseAt(std::vector<T>& list, size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Walks the path list in place: paths off the page box go, the others stay
// when `keep` says so.
template <typename Keep>
void KeepOnPagePaths(std::vector<std::shared_ptr<CPathElement>>& paths, const CPdfiumRect& box, Keep keep) {
  for (size_t i = 0; i < paths.size();) {
    const std::shared_ptr<CPathElement> p = paths[i];
    // `keep` is asked last, so its side effects, such as setting a path aside, happen only for
    // paths that are on the page.
    if (p && !ClippedRect(*p, box).IsEmpty() && keep(p)) ++i;
    else EraseAt(paths, i);
  }
}

// What a pre-filter does with a path on the page.
enum class PathFate { kKeep, kSetAside, kDrop };

// Sorts the page's paths unless there are too many: paths off the page box
// go, and `fate` says of every other one whether it stays, is set aside
// into *setAside or goes. True when a path that stays covers `threshold`.
template <typename Fate>
bool SortPagePaths(CLayoutPage& page, const CPdfiumRect& box, float threshold, ElementList* setAside, Fate fate) {
  bool background = false;
  // Above the limit nothing is dropped or set aside and no path counts as background; callers then
  // see an empty setAside.
  if (page.pathElements.size() <= extract_limits::kMaxPreFilterEntries) {
    KeepOnPagePaths(page.pathElements, box, [&](const std::shared_ptr<CPathElement>& p) {
      const PathFate answer = fate(*p);
      if (answer == PathFate::kSetAside) setAside->push_back(p);
      if (answer != PathFate::kKeep) return false;
      // Only a path that stays can be the background; one that is set aside or dropped does not
      // count, however large it is.
      if (RectArea(p->rect) >= threshold) background = true;
      return true;
    });
  }
  return background;
}

// Whether the floating line `a` or the rectangle `b` lies near the text of
// a main frame.
bool IsNearMainFrameText(const CPdfiumRect& a, const CPdfiumRect& b, const CLayoutPage& page) {
  // The search descends only into containers that are near themselves, which spares most paragraph
  // tests. At every level either rectangle is enough.
  for (const auto& frame : page.items) {
    if (!frame || !frame->mainFrame || !(Near(frame->rect, a) || Near(frame->rect, b))) continue;
    for (const auto& band : frame->bands) {
      if (!band || !(Near(band->rect, a) || Near(band->rect, b))) continue;
      for (const auto& column : band->columns) {
        if (!column || !(Near(column->rect, a) || Near(column->rect, b))) continue;
        for (const auto& paragraph : column->paragraphs) {
          if (paragraph && (Near(paragraph->rect, a) || Near(paragraph->rect, b))) return true;
        }
      }
    }
  }
  return false;
}

// The pointers refer to lines the page still owns, so they last only as long as its floating lines
// do. If `rect` itself lies near a main frame's paragraph, the test below holds for every line and
// the result is empty.
std::vector<CTextColumn*> CollectLinesNearRect(const CPdfiumRect& rect, const CLayoutPage& page) {
  std::vector<CTextColumn*> lines;
  for (const auto& frame : page.items) {
    if (!frame) continue;
    for (const auto& line : frame->floatingLines) {
      if (line && Near(line->rect, rect) && !IsNearMainFrameText(line->rect, rect, page)) lines.push_back(line.get());
    }
  }
  return lines;
}

// Leaves the cluster with one graphic, a region that owns all former members. The lowest order
// number has to be read before the lists are moved out.
void CollapseCluster(CElementCluster& cluster) {
  auto region = std::make_shared<CRegionElement>(cluster.bounds);
  region->orderNumber = cluster.LowestOrder();
  region->graphicChildren = std::move(cluster.graphics);
  region->pathChildren = std::move(cluster.paths);
  cluster.graphics.clear();
  cluster.paths.clear();
  cluster.graphics.push_back(region);
}

// The sources of an element for the picture, keyed by order number.
void AddSources(const std::shared_ptr<CPageElement>& element, std::map<uint64_t, CPdfiumPageObject*>* sources) {
  if (!element) return;
  switch (element->GetTypeCode()) {
    case PageElementType::kImage:
    case PageElementType::kRaster:
      if (element->GetSource()) (*sources)[element->orderNumber] = element->GetSource();
      break;
    // Regions can be nested, so graphic children are followed recursively. Elements sharing an
    // order number leave one entry, the last one written.
    case PageElementType::kRegion: {
      const auto* region = static_cast<const CRegionElement*>(element.get());
      for (const auto& child : region->graphicChildren) AddSources(child, sources);
      for (const auto& path : region->pathChildren) {
        if (path && path->GetSource()) (*sources)[path->orderNumber] = path->GetSource();
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

CPdfiumRect ClippedRect(const CPageElement& element, const CPdfiumRect& clip) {
  return Intersected(element.rect, clip);
}

std::shared_ptr<CPageElementFilter> CPageElementFilter::Create() { return std::make_shared<CPageElementFilter>(); }

CPageElementFilter::CPageElementFilter() : large_(std::make_shared<CLargeElementCluster>()) {}

// Decides by paint, not by shape: a visible non-white stroke settles the matter at once, a white
// one is only a provisional answer that the fill may still override. Without a path object there
// is nothing to judge and the element is kept.
PathClass CPageElementFilter::ClassifyPath(const CPathElement& element, const CPdfiumRect& pageBox) {
  const CPdfiumPathObject* path = element.GetPathObject();
  if (!path) return PathClass::kKeep;
  const CPdfiumRect& r = element.rect;
  // A path reaching all four page edges within 5 units is kept whatever its paint. On a page from
  // 0 to 612 that means left at most 5 and right at least 607.
  if (r.left - kPageSpanSlack <= pageBox.left && r.right + kPageSpanSlack >= pageBox.right &&
      r.bottom - kPageSpanSlack <= pageBox.bottom && r.top + kPageSpanSlack >= pageBox.top)
    return PathClass::kKeep;
  PathClass result = PathClass::kInvisible;
  // Without a general state there is no alpha to read and the path counts as opaque; both alpha
  // tests check this flag first.
  const bool opaque = !path->generalState.HasRef();
  if (path->stroke) {
    // Alpha is judged in 8-bit steps: 0.001 becomes 0.255, rounds to 0 and makes the stroke
    // invisible.
    const bool visible = opaque || PdfiumRound(path->generalState.GetStrokeAlpha() * 255.0f) != 0;
    const CPdfiumColor* stroke = path->colorState.GetStrokeColor();
    if (visible && IsSet(stroke)) {
      if (!IsWhite(*stroke)) return PathClass::kKeep;
      result = PathClass::kWhite;
    }
  }
  // The low two bits hold the fill rule. For 2 the answer falls before fill colour and alpha are
  // looked at; for 0 there is no fill and the stroke's verdict stands.
  const int fill = static_cast<int>(path->fillMode) & 3;
  if (fill == 2) return PathClass::kNonzero;
  if (fill == 0) return result;
  const CPdfiumColor* colour = path->colorState.GetFillColor();
  if (!colour || (!opaque && PdfiumRound(path->generalState.GetFillAlpha() * 255.0f) == 0) || !IsSet(colour))
    return result;
  return IsWhite(*colour) ? PathClass::kWhite : PathClass::kKeep;
}

// Moves the candidates that overlap an element still on the page from `candidates` to `result`,
// each at most once. Callers take candidates off the page first, so they match neither themselves
// nor each other. With `drawnAfter` only a candidate with the higher order number counts, meaning
// one painted over the element. Candidates must not be null.
void SelectOverlappingCandidates(CLayoutPage& page, ElementList* candidates, ElementList* result, bool drawnAfter) {
  auto visit = [&](const CPageElement& x) {
    for (size_t i = 0; i < candidates->size();) {
      const auto& c = (*candidates)[i];
      if (!Intersected(c->rect, x.rect).IsEmpty() && (!drawnAfter || c->orderNumber > x.orderNumber)) {
        result->push_back(c);
        EraseAt(*candidates, i);
      } else {
        ++i;
      }
    }
  };
  for (const auto& x : page.pictureElements) {
    if (candidates->empty()) return;
    if (x) visit(*x);
  }
  for (const auto& x : page.pathElements) {
    if (candidates->empty()) return;
    if (x) visit(*x);
  }
}

// Empties `elements` into the page's pictures. Each region copies box, order number and link, so a
// wrapped path keeps its place in the drawing order although it now counts as a graphic.
void WrapAsRegionElements(CLayoutPage& page, ElementList* elements) {
  while (!elements->empty()) {
    const std::shared_ptr<CPageElement> e = elements->front();
    auto region = std::make_shared<CRegionElement>(e->rect);
    region->orderNumber = e->orderNumber;
    region->link = e->link;
    if (e->GetKind() == LayoutItemKind::kPath) region->pathChildren.push_back(std::static_pointer_cast<CPathElement>(e));
    page.pictureElements.push_back(region);
    elements->erase(elements->begin());
  }
}

void CPageElementFilter::PreFilter(CLayoutPage& page) {
  const CPdfiumRect box = page.GetPageSize();
  const float threshold = kBackgroundShare * RectArea(box);
  ElementList setAside;
  // White paths can be judged only once the rest of the page is known, so they wait in setAside,
  // out of the path list.
  bool background = SortPagePaths(page, box, threshold, &setAside, [&](const CPathElement& p) {
    const PathClass c = ClassifyPath(p, box);
    return c == PathClass::kInvisible ? PathFate::kDrop : c == PathClass::kWhite ? PathFate::kSetAside : PathFate::kKeep;
  });
  if (page.pictureElements.size() <= extract_limits::kMaxPreFilterEntries) {
    auto& rasters = page.pictureElements;
    for (size_t i = 0; i < rasters.size();) {
      const auto& r = rasters[i];
      if (!r || ClippedRect(*r, box).IsEmpty()) {
        EraseAt(rasters, i);
        continue;
      }
      bool remove;
      // For a picture covering the whole page a zero fill alpha is enough to remove it; a smaller
      // one goes only when stroke alpha is zero too.
      if (r->rect.left <= box.left && r->rect.right >= box.right && r->rect.bottom <= box.bottom &&
          r->rect.top >= box.top) {
        remove = r->GetFillAlpha() == 0;
      } else {
        remove = r->GetStrokeAlpha() == 0 && r->GetFillAlpha() == 0;
      }
      if (remove) {
        EraseAt(rasters, i);
        continue;
      }
      if (!background && RectArea(ClippedRect(*r, box)) >= threshold) background = true;
      ++i;
    }
  }
  // With a background covering at least 80 percent of the page, white may show anywhere, so every
  // white path returns. They are appended at the end, which leaves the path list out of drawing
  // order.
  if (background) {
    for (const auto& p : setAside) page.pathElements.push_back(std::static_pointer_cast<CPathElement>(p));
  } else if (!setAside.empty()) {
    ElementList kept;
    // On bare paper white shows only over something drawn earlier. White paths without such an
    // element beneath them are left in setAside and vanish with it.
    SelectOverlappingCandidates(page, &setAside, &kept, true);
    for (const auto& p : kept) page.pathElements.push_back(std::static_pointer_cast<CPathElement>(p));
  }
}

void CPageElementFilter::MidFilter(CLayoutPage& page) {
  const CPdfiumRect box = page.GetPageSize();
  const float threshold = kBackgroundShare * RectArea(box);
  ElementList setAside;
  bool background = SortPagePaths(page, box, threshold, &setAside, [&](const CPathElement& p) {
    return ClassifyPath(p, box) == PathClass::kNonzero ? PathFate::kSetAside : PathFate::kKeep;
  });
  if (page.pictureElements.size() <= extract_limits::kMaxPreFilterEntries) {
    // Pictures are only measured here; unlike in PreFilter none is removed.
    for (const auto& r : page.pictureElements) {
      if (r && RectArea(ClippedRect(*r, box)) >= threshold) background = true;
    }
  }
  if (background) {
    WrapAsRegionElements(page, &setAside);
  } else if (!setAside.empty()) {
    ElementList overlapping;
    // Overlap counts whichever of the two was drawn first. The call leaves the unmatched paths in
    // setAside, and these go back as ordinary paths.
    SelectOverlappingCandidates(page, &setAside, &overlapping, false);
    for (const auto& p : setAside) page.pathElements.push_back(std::static_pointer_cast<CPathElement>(p));
    WrapAsRegionElements(page, &overlapping);
  }
}

// Higher tops come first, as y grows upwards. Tops of 700 and 699.95 are level and the left edge
// decides, while 700 and 699.8 are not. Null entries sort to the end.
bool ReadingOrderLess(const std::shared_ptr<CPageElement>& a, const std::shared_ptr<CPageElement>& b) {
  if (!a) return false;
  if (!b) return true;
  if (std::fabs(a->rect.top - b->rect.top) > kReadingOrderTolerance) return a->rect.top > b->rect.top;
  return a->rect.left < b->rect.left;
}

// Grows one cluster from each seed by absorbing later elements within 5 units of its bounds.
// Absorbed and large elements found on the way are erased from `list`, so no later seed meets them
// again. Boxes are clipped first, so parts off the page neither add area nor bridge gaps.
void ClusterElements(ElementList* list, ClusterList* clusters, CLargeElementCluster* large, const CPdfiumRect& clip,
                     float threshold) {
  for (size_t s = 0; s < list->size(); ++s) {
    const std::shared_ptr<CPageElement> seed = (*list)[s];
    if (!seed) continue;
    const CPdfiumRect seedRect = ClippedRect(*seed, clip);
    if (RectArea(seedRect) > threshold) {
      large->Add(seed);
      continue;
    }
    auto cluster = std::make_unique<CElementCluster>();
    if (!cluster->Add(seed)) continue;
    cluster->bounds = seedRect;
    for (size_t j = s + 1; j < list->size();) {
      const std::shared_ptr<CPageElement> element = (*list)[j];
      if (!element) {
        ++j;
        continue;
      }
      const CPdfiumRect r = ClippedRect(*element, clip);
      if (RectArea(r) > threshold) {
        large->Add(element);
        EraseAt(*list, j);
        continue;
      }
      const CPdfiumRect& b = cluster->bounds;
      if (std::max(r.left, b.left) <= std::min(r.right, b.right) + kNearSlack &&
          std::max(r.bottom, b.bottom) <= std::min(r.top, b.top) + kNearSlack) {
        const bool added = cluster->Add(element);
        EraseAt(*list, j);
        // Larger bounds may reach elements already passed over, so the scan starts again. With
        // bounds 0 to 10, an element at 20 to 30 is skipped; once one at 12 to 18 joins, 20 lies
        // within 18 + 5 and it is taken. The loop ends because each restart follows an erase.
        if (added && !Contains(cluster->bounds, r)) {
          cluster->bounds = United(cluster->bounds, r);
          j = s + 1;
        }
        continue;
      }
      ++j;
    }
    clusters->push_back(std::move(cluster));
  }
}

// Keeps a large element's place in the drawing order: a cluster with members both below and above
// it is cut in two, since one merged picture could not lie on both sides.
void SplitClustersAtLargeElements(ClusterList* clusters, const CLargeElementCluster& large) {
  ClusterList result;
  for (auto& cluster : *clusters) {
    if (cluster->MemberCount() < 2) {
      result.push_back(std::move(cluster));
      continue;
    }
    const uint64_t lo = cluster->LowestOrder();
    const uint64_t hi = cluster->HighestOrder();
    uint64_t o = 0;
    bool found = false;
    // The first overlapping large graphic decides, and paths are asked only when no graphic
    // overlaps. Each cluster is cut at most once.
    for (const auto& g : large.graphics) {
      if (!found && !Intersected(g->rect, cluster->bounds).IsEmpty()) {
        o = g->orderNumber;
        found = true;
      }
    }
    for (const auto& p : large.paths) {
      if (!found && !Intersected(p->rect, cluster->bounds).IsEmpty()) {
        o = p->orderNumber;
        found = true;
      }
    }
    // With no overlap `o` is still 0 and the test fails by itself. For members 3, 8 and 12 and a
    // large element 5, the cluster is split into 8 and 12, placed first in the result, and 3.
    if (lo < o && o < hi) {
      auto after = std::make_unique<CElementCluster>();
      cluster->MoveMembersAfter(o, after.get());
      cluster->RecomputeBounds();
      after->RecomputeBounds();
      result.push_back(std::move(after));
    }
    result.push_back(std::move(cluster));
  }
  *clusters = std::move(result);
}

// All or nothing: true only if every path with an order number from minOrder to maxOrder is more
// than half covered. A path left outside would otherwise lose its place between the two merged
// graphics. With no path in that range it succeeds and takes nothing.
bool TakeCoveredPaths(uint64_t maxOrder, uint64_t minOrder, const CPdfiumRect& clip, const CPdfiumRect& rect,
                      std::vector<std::shared_ptr<CPathElement>>* paths,
                      std::vector<std::shared_ptr<CPathElement>>* out) {
  CPdfiumRect covered = rect;
  std::vector<std::shared_ptr<CPathElement>> taken;
  for (size_t i = 0; i < paths->size();) {
    const auto& p = (*paths)[i];
    if (!p || p->orderNumber < minOrder || p->orderNumber > maxOrder) {
      ++i;
      continue;
    }
    const CPdfiumRect r = ClippedRect(*p, clip);
    const float area = RectArea(r);
    // A path with 30 of its 50 square units covered is taken, one with exactly 25 is not. Each
    // taken path widens the covered area, so the order of the list can matter.
    if (area > 0 && RectArea(Intersected(covered, r)) / area > kOverlapShare) {
      covered = United(covered, r);
      taken.push_back(p);
      EraseAt(*paths, i);
      continue;
    }
    // Paths taken so far are put back at the end of the list, and `out` stays untouched.
    paths->insert(paths->end(), taken.begin(), taken.end());
    return false;
  }
  out->insert(out->end(), taken.begin(), taken.end());
  return true;
}

// Folds graphics that overlap by more than half into one region per seed. The seed carries the
// running box and order number and is changed in place before it becomes the region's last child.
void MergeOverlappingGraphics(ElementList* graphics, const CPdfiumRect& clip,
                              std::vector<std::shared_ptr<CPathElement>>* paths) {
  for (size_t s = 0; s < graphics->size(); ++s) {
    const std::shared_ptr<CPageElement> seed = (*graphics)[s];
    if (!seed) continue;
    auto region = std::make_shared<CRegionElement>(CPdfiumRect());
    bool joined = false;
    for (size_t j = s + 1; j < graphics->size();) {
      const std::shared_ptr<CPageElement> element = (*graphics)[j];
      if (!element) {
        ++j;
        continue;
      }
      const CPdfiumRect sr = ClippedRect(*seed, clip);
      const CPdfiumRect jr = ClippedRect(*element, clip);
      const float shared = RectArea(Intersected(sr, jr));
      const float seedArea = RectArea(sr);
      const float elementArea = RectArea(jr);
      // Half of either box is enough, so a small picture of 100 square units lying inside one of
      // 10000 joins it although it covers only 1 percent of it.
      const bool overlap = (seedArea > 0 && shared / seedArea > kOverlapShare) ||
                           (elementArea > 0 && shared / elementArea > kOverlapShare);
      if (!overlap) {
        ++j;
        continue;
      }
      // For an element drawn after the seed, the paths between them must come along; if one
      // cannot, the two stay apart. The attempt is repeated if the seed grows and the scan
      // restarts.
      if (element->orderNumber > seed->orderNumber &&
          !TakeCoveredPaths(element->orderNumber, seed->orderNumber, clip, jr, paths, &region->pathChildren)) {
        ++j;
        continue;
      }
      seed->orderNumber = std::min(seed->orderNumber, element->orderNumber);
      region->AddChild(element);
      joined = true;
      EraseAt(*graphics, j);
      // The seed's new box may overlap graphics that were skipped before, so they are compared
      // again.
      if (!Contains(seed->rect, jr)) {
        seed->rect = United(seed->rect, jr);
        j = s + 1;
      }
    }
    // Whatever joined the seed stays with it, also when only paths came
    // along.
    if (joined) {
      region->orderNumber = seed->orderNumber;
      region->rect = seed->rect;
      region->link = seed->link;
      region->AddChild(seed);
      (*graphics)[s] = region;
    }
  }
}

void MergeClusterGraphics(CElementCluster& cluster, const CPdfiumRect& clip, uint32_t mode) {
  if (mode == kMergeUnlessComplex) {
    // Summed in 64 bits because a single path can already contribute up to INT32_MAX.
    int64_t points = 0;
    for (const auto& p : cluster.paths) points += p ? PathPoints(*p) : 0;
    // Too many members or path points make the cluster one region as a whole instead of comparing
    // its graphics pair by pair. A mode other than the two named ones merges without these limits.
    if (cluster.MemberCount() <= extract_limits::kMaxMergeMembers &&
        (cluster.paths.empty() || points < extract_limits::kMaxMergePathPoints)) {
      MergeOverlappingGraphics(&cluster.graphics, clip, &cluster.paths);
    } else {
      CollapseCluster(cluster);
    }
  } else if (mode == kCollapseClusters) {
    CollapseCluster(cluster);
  } else {
    MergeOverlappingGraphics(&cluster.graphics, clip, &cluster.paths);
  }
}

// Merges each cluster, then moves one that came down to a single big graphic into `pictures`.
// Paths left in such a cluster stay behind as a cluster of their own; clusters left empty are
// erased.
void MergeClustersWithPictures(ClusterList* clusters, const CPdfiumRect& clip, ElementList* pictures, uint32_t mode,
                               float threshold) {
  for (size_t i = 0; i < clusters->size();) {
    CElementCluster& cluster = *(*clusters)[i];
    MergeClusterGraphics(cluster, clip, mode);
    if (cluster.graphics.size() == 1) {
      const std::shared_ptr<CPageElement> g = cluster.graphics.front();
      const float area = RectArea(ClippedRect(*g, clip));
      // With half of a 612 by 792 page as threshold, 242352 square units suffice in any case, and
      // about 193882 when no paths remain.
      if (area >= threshold || (area >= kPictureShareWithoutPaths * threshold && cluster.paths.empty())) {
        pictures->push_back(g);
        cluster.graphics.clear();
      }
    }
    if (cluster.graphics.empty() && cluster.paths.empty()) {
      EraseAt(*clusters, i);
    } else {
      ++i;
    }
  }
}

// A group needs at least two members, counting nearby floating lines. False leaves everything
// untagged, and the caller then gives the same number to the next cluster, so numbers have no
// gaps.
bool TagCluster(CElementCluster& cluster, CLayoutPage& page, int32_t number) {
  const std::vector<CTextColumn*> lines = CollectLinesNearRect(cluster.bounds, page);
  if (cluster.MemberCount() + lines.size() <= 1) return false;
  for (const auto& p : cluster.paths) p->clusterNumber = number;
  for (const auto& g : cluster.graphics) g->index = number;
  for (CTextColumn* line : lines) line->clusterNumber = number;
  return true;
}

// The map sorts by order number, so the objects are appended in drawing order whatever the order
// of the lists.
void CollectSpecifiedObjects(CLargeElementCluster& large) {
  std::map<uint64_t, CPdfiumPageObject*> sources;
  for (const auto& g : large.graphics) AddSources(g, &sources);
  for (const auto& p : large.paths) {
    if (p && p->GetSource()) sources[p->orderNumber] = p->GetSource();
  }
  for (const auto& [order, object] : sources) large.specifiedObjects->AddTail(object);
}

// The first element takes in the boxes and the lowest order number of all the rest, which are then
// let go. With an empty `list` nothing happens and `others` keeps its paths.
void CollapseIntoFirst(ElementList* list, std::vector<std::shared_ptr<CPathElement>>* others) {
  if (list->empty()) return;
  const std::shared_ptr<CPageElement> first = list->front();
  auto fold = [&](const CPageElement& e) {
    first->rect = United(first->rect, e.rect);
    first->orderNumber = std::min(first->orderNumber, e.orderNumber);
  };
  for (size_t i = 1; i < list->size(); ++i) fold(*(*list)[i]);
  for (const auto& p : *others) fold(*p);
  list->assign(1, first);
  others->clear();
}

void CPageElementFilter::PostFilter(CLayoutPage& page, bool tagClusters) {
  // Too many entries in either list leave the page exactly as it was, without clusters or tags.
  if (page.pathElements.size() > extract_limits::kMaxPostFilterEntries ||
      page.pictureElements.size() > extract_limits::kMaxPostFilterEntries)
    return;
  const CPdfiumRect box = page.GetPageSize();
  const float threshold = kLargeShare * RectArea(box);
  ElementList working;
  working.reserve(page.pictureElements.size() + page.pathElements.size());
  // The pointers are moved, so from here until the write-back the page holds no graphics and the
  // elements live only in the working list, the clusters and large_.
  for (auto& r : page.pictureElements) working.push_back(std::move(r));
  for (auto& p : page.pathElements) working.push_back(std::move(p));
  page.pictureElements.clear();
  page.pathElements.clear();
  SafeStableSort(working, ReadingOrderLess);
  ClusterList clusters;
  ClusterElements(&working, &clusters, large_.get(), box, threshold);

  if (!clusters.empty()) {
    // Splitting has to come before merging: a merged region has a single order number and can no
    // longer be divided around a large element.
    if (large_->MemberCount() > 0) SplitClustersAtLargeElements(&clusters, *large_);
    // Big merged graphics join the large ones only if a large graphic already exists; otherwise
    // every cluster goes back to the page.
    if (large_->graphics.empty()) {
      for (auto& cluster : clusters) MergeClusterGraphics(*cluster, box, mergeMode);
    } else {
      MergeClustersWithPictures(&clusters, box, &large_->graphics, mergeMode, threshold);
    }
    int32_t number = 0;
    for (auto& cluster : clusters) {
      // The count is taken after merging, so a cluster that has become one region is not tagged.
      if (tagClusters && cluster->MemberCount() >= 2 && TagCluster(*cluster, page, number)) ++number;
      for (auto& g : cluster->graphics) page.pictureElements.push_back(g);
      for (auto& p : cluster->paths) page.pathElements.push_back(p);
    }
  }
  if (!large_->graphics.empty()) {
    // Sources must be gathered before the collapse, which drops every large element but the first.
    // That one stays in large_ and is not put back among the page's pictures.
    CollectSpecifiedObjects(*large_);
    CollapseIntoFirst(&large_->graphics, &large_->paths);
  }
  // Paths are left here only when there was no large graphic to absorb them; they then return to
  // the page as ordinary paths.
  for (auto& p : large_->paths) page.pathElements.push_back(p);
  large_->paths.clear();
}
