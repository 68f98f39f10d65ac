/*
 * Decides whether a drawn path outlines a box by reducing it to axis-parallel runs.
 * ExtractRulingLines accepts a plain rectangle outright; another path is walked into a horizontal
 * and a vertical list, which are sorted, merged and then counted. Two runs each way, or three with
 * the fourth mirrored, give two spans whose intersection must be large enough and whose union must
 * fill most of the element's rectangle. Sorting has to come before merging, because the merge only
 * looks forward from each run.
 */
#include "layout/extract/path_segments.h"

#include <algorithm>
#include <cmath>

#include "layout/extract/safe_sort.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/path_walk.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// Runs on lines this close are one line.
constexpr float kCollinearTolerance = 0.1f;
// The share of the element's box the outlined box must cover.
constexpr float kMinBoxShare = 0.8f;

}  // namespace

// Holds one open run in `pending` and appends it once a step leaves its line, so a side drawn in
// several steps becomes one run. Lines are matched by exact equality here; the tolerance applies
// later, in MergeCollinearSegments.
void SplitPathIntoSegments(const CPathElement& element, CPathSegmentList* horizontals, CPathSegmentList* verticals) {
  std::shared_ptr<CPathSegment> pending;
  float cx = 0, cy = 0;
  auto flush = [&]() {
    if (pending && !(pending->x1 == pending->x2 && pending->y1 == pending->y2))
      (pending->isHorizontal ? horizontals : verticals)->push_back(pending);
    pending.reset();
  };
  auto moveTo = [&](float x, float y) {
    flush();
    cx = x;
    cy = y;
  };
  auto lineTo = [&](float x, float y) {
    // A step back along the run does not shorten it: up from 0 to 10 and back to 5 stays 0 to 10.
    if (pending && !pending->isHorizontal && pending->x1 == x) {
      pending->y1 = std::min(pending->y1, y);
      pending->y2 = std::max(pending->y2, y);
    } else if (pending && pending->isHorizontal && pending->y1 == y) {
      pending->x1 = std::min(pending->x1, x);
      pending->x2 = std::max(pending->x2, x);
    } else {
      flush();
      // A diagonal or zero-length step opens no run.
      const bool vertical = x == cx && y != cy;
      const bool horizontal = y == cy && x != cx;
      if (vertical || horizontal) {
        pending = std::make_shared<CPathSegment>();
        pending->isHorizontal = horizontal;
        const bool forward = vertical ? y > cy : x > cx;
        pending->x1 = forward ? cx : x;
        pending->y1 = forward ? cy : y;
        pending->x2 = forward ? x : cx;
        pending->y2 = forward ? y : cy;
      }
    }
    cx = x;
    cy = y;
  };
  auto curveTo = [&](float, float, float, float, float x, float y) {
    flush();
    cx = x;
    cy = y;
  };
  // A box drawn as three lines and a close therefore arrives with three runs, which is why
  // ExtractRulingLines can mirror a fourth.
  auto close = [&]() { flush(); };
  WalkPathElement(element, moveTo, lineTo, curveTo, close, CPdfiumMatrix());
  // A path that ends without a close still has its last run open.
  flush();
}

void MergeCollinearSegments(CPathSegmentList* list) {
  for (size_t i = 0; i < list->size(); ++i) {
    CPathSegment& a = *(*list)[i];
    for (size_t j = i + 1; j < list->size();) {
      const CPathSegment& b = *(*list)[j];
      bool merge;
      if (a.isHorizontal) {
        merge = std::min(a.x2, b.x2) >= std::max(a.x1, b.x1) && std::fabs(a.y1 - b.y1) <= kCollinearTolerance;
        if (merge) {
          a.x1 = std::min(a.x1, b.x1);
          a.x2 = std::max(a.x2, b.x2);
        }
      } else {
        merge = std::min(a.y2, b.y2) >= std::max(a.y1, b.y1) && std::fabs(a.x1 - b.x1) <= kCollinearTolerance;
        if (merge) {
          a.y1 = std::min(a.y1, b.y1);
          a.y2 = std::max(a.y2, b.y2);
        }
      }
      // Erasing shifts the pointers, not the segments, so `a` stays valid and `j` already names
      // the next entry.
      if (merge) list->erase(list->begin() + static_cast<std::ptrdiff_t>(j));
      else ++j;
    }
  }
}

bool HorizontalSegmentLess(const std::shared_ptr<CPathSegment>& a, const std::shared_ptr<CPathSegment>& b) {
  return a && b && a->x1 < b->x1;
}

bool VerticalSegmentLess(const std::shared_ptr<CPathSegment>& a, const std::shared_ptr<CPathSegment>& b) {
  return a && b && a->x2 < b->x2;
}

bool ExtractRulingLines(const CPathElement& element, float minSize) {
  if (IsRectanglePath(element)) return true;
  const CPdfiumPathObject* path = element.GetPathObject();
  if (!path || !path->path.HasRef() || path->path->GetPointCount() < 4) return false;
  CPathSegmentList h, v;
  SplitPathIntoSegments(element, &h, &v);
  // With left ends ascending, a growing run still meets the later ones: 0-2, 1-6, 5-8 merge into
  // 0-8, while in the order 0-2, 5-8, 1-6 the middle one would be passed over.
  SafeStableSort(h, HorizontalSegmentLess);
  SafeStableSort(v, VerticalSegmentLess);
  MergeCollinearSegments(&h);
  MergeCollinearSegments(&v);
  if (h.size() == 2 && v.size() == 2) {
    if (std::max(h[0]->x1, h[1]->x1) > std::min(h[0]->x2, h[1]->x2)) return false;
    if (std::max(v[0]->y1, v[1]->y1) > std::min(v[0]->y2, v[1]->y2)) return false;
  } else if (h.size() == 1 && v.size() == 2) {
    if (std::max(v[0]->y1, v[1]->y1) > std::min(v[0]->y2, v[1]->y2)) return false;
    const float m = (std::max(v[0]->y1, v[1]->y1) + std::min(v[0]->y2, v[1]->y2)) * 0.5f;
    auto mirrored = std::make_shared<CPathSegment>(*h[0]);
    mirrored->y1 = mirrored->y2 = (m - h[0]->y1) + m;
    h.push_back(mirrored);
  } else if (h.size() == 2 && v.size() == 1) {
    if (std::max(h[0]->x1, h[1]->x1) > std::min(h[0]->x2, h[1]->x2)) return false;
    // Reflects the only vertical about the middle of the horizontals' common range: with
    // horizontals from 0 to 10 and a vertical at x = 10, m is 5 and the new side lies at x = 0.
    const float m = (std::max(h[0]->x1, h[1]->x1) + std::min(h[0]->x2, h[1]->x2)) * 0.5f;
    auto mirrored = std::make_shared<CPathSegment>(*v[0]);
    mirrored->x1 = mirrored->x2 = (m - v[0]->x1) + m;
    v.push_back(mirrored);
  } else {
    return false;
  }
  // Each span takes the common range of one pair and the distance between its two lines.
  // Horizontals 0-10 at y 1 and 4 with verticals 0-5 at x 2 and 8 give an inner box of 6 by 3 and
  // an outer one of 10 by 5.
  CPdfiumRect horizontalSpan = CPdfiumRect::FromLRBT(std::max(h[0]->x1, h[1]->x1), std::min(h[0]->x2, h[1]->x2),
                                                     std::min(h[0]->y1, h[1]->y1), std::max(h[0]->y1, h[1]->y1));
  CPdfiumRect verticalSpan = CPdfiumRect::FromLRBT(std::min(v[0]->x1, v[1]->x1), std::max(v[0]->x1, v[1]->x1),
                                                   std::max(v[0]->y1, v[1]->y1), std::min(v[0]->y2, v[1]->y2));
  horizontalSpan.Normalize();
  verticalSpan.Normalize();
  CPdfiumRect inner = horizontalSpan;
  inner.Intersect(verticalSpan);
  if (inner.right - inner.left < minSize || inner.top - inner.bottom < minSize) return false;
  CPdfiumRect outer = horizontalSpan;
  outer.Union(verticalSpan);
  const float area = (outer.right - outer.left) * (outer.top - outer.bottom);
  const float elementArea = (element.rect.right - element.rect.left) * (element.rect.top - element.rect.bottom);
  // Diagonals and curves leave no runs, so the run count does not notice them; the share rejects a
  // path whose rectangle reaches well beyond the outline. An outline of 50 passes in an element of
  // 60 but not in one of 64.
  return area / elementArea > kMinBoxShare;
}
