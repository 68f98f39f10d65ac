/*
 * Keeps a clip as a box plus a list of paths and tells which x range of a scanned shape survives
 * it on one scan line. Empty and rectangular clip paths merely change the box; any other is stored
 * with its own edge scanner. A query tests the box's y range, intersects the shape's spans with
 * each stored path through ClipAgainst, and trims the result to the box's x range. ClipScannerSpan
 * sets currentY_ before calling ClipAgainst, which reads its scan line from there.
 */
#include "layout/extract/clip_region.h"

#include <algorithm>

#include "layout/extract/geom_path.h"
#include "platform/textutil/checked_size.h"

namespace {

constexpr size_t kFirstCapacity = 32;

}  // namespace

// The corners may come in any order; currentY_ starts one unit below the box, on a line no query
// accepts.
CClipRegion::CClipRegion(int32_t antialias, float x0, float y0, float x1, float y1)
    : antialias_(antialias),
      xMin_(std::min(x0, x1)),
      yMin_(std::min(y0, y1)),
      xMax_(std::max(x0, x1)),
      yMax_(std::max(y0, y1)),
      currentY_(yMin_ - 1.0f) {}

CClipRegion::~CClipRegion() = default;

void CClipRegion::ClipToPath(const CGeomPath& path, const CPdfiumMatrix& matrix, float flatness, bool evenOdd,
                             size_t* curveBudget) {
  auto flat = std::make_unique<CFlatPath>(path, matrix, flatness, true, curveBudget);
  if (flat->IsEmpty()) {
    // The inverted box makes every later y test fail. Further clips can only raise the minimum and
    // lower the maximum, so the region stays empty.
    xMax_ = xMin_ - 1;
    yMax_ = yMin_ - 1;
  } else if (flat->IsAxisAlignedRect()) {
    // Edges 0 and 2 are opposite sides and together hold all four corners, whichever way the
    // rectangle was drawn.
    const CFlatPath::Edge& a = flat->GetEdge(0);
    const CFlatPath::Edge& c = flat->GetEdge(2);
    xMin_ = std::max(xMin_, std::min(a.x0, c.x0));
    yMin_ = std::max(yMin_, std::min(a.y0, c.y0));
    xMax_ = std::min(xMax_, std::max(a.x0, c.x0));
    yMax_ = std::min(yMax_, std::max(a.y0, c.y0));
  } else {
    // The edges are sorted before the scanner is built over them.
    flat->Sort();
    if (paths_.size() == paths_.capacity()) {
      size_t capacity = paths_.capacity() == 0 ? kFirstCapacity : textutil::CheckedSize(paths_.capacity(), 2);
      textutil::CheckedSize(capacity, sizeof(ClipPath));
      paths_.reserve(capacity);
    }
    // The scanner keeps a raw pointer to the flat path. Moving the unique_ptr into the same entry
    // leaves the path at its address, so the pointer stays valid as the list grows.
    auto scanner = std::make_unique<CEdgeScanner>(flat.get(), evenOdd ? 1 : 0);
    paths_.push_back({std::move(flat), evenOdd, std::move(scanner)});
  }
  currentY_ = yMin_ - 1.0f;
}

// Intersects the shape's spans with one clip path at currentY_ and returns a single range from the
// first visible x to the last, gaps included: a span 0..10 against clip spans 2..4 and 6..8 gives
// 2..8 and kPartial.
ClipSpanResult CClipRegion::ClipAgainst(CEdgeScanner& scanner, CEdgeScanner& clip, float* x0, float* x1) {
  float ps, pe, cs, ce;
  if (!scanner.GetSpanBounds(currentY_, &ps, &pe) || !clip.GetSpanBounds(currentY_, &cs, &ce))
    return ClipSpanResult::kOutside;
  // Spans whose overall extents do not meet cannot overlap, which spares the walk below.
  if (std::max(ps, cs) > std::min(pe, ce)) return ClipSpanResult::kOutside;
  bool anyVisible = false;
  bool allInside = true;
  float visibleStart = 0, visibleEnd = 0;
  scanner.RestartSpans();
  float s0, s1;
  while (scanner.NextSpan(&s0, &s1)) {
    // The clip's spans are walked afresh for each span of the shape, since the previous walk may
    // have used them up.
    clip.RestartSpans();
    float c0, c1;
    float clipped0 = 0, clipped1 = 0;
    bool visible = false;
    bool inside = false;
    if (clip.NextSpan(&c0, &c1)) {
      if (c0 <= s0 && s1 <= c1) {
        inside = true;
        visible = true;
        clipped0 = s0;
        clipped1 = s1;
      } else {
        do {
          const float lo = std::max(s0, c0);
          const float hi = std::min(s1, c1);
          if (lo <= hi) {
            if (!visible) clipped0 = lo;
            clipped1 = hi;
            visible = true;
          }
        } while (clip.NextSpan(&c0, &c1));
      }
    }
    if (!inside) allInside = false;
    if (visible) {
      if (!anyVisible) visibleStart = clipped0;
      visibleEnd = clipped1;
      anyVisible = true;
    }
  }
  if (!anyVisible) return ClipSpanResult::kOutside;
  *x0 = visibleStart;
  *x1 = visibleEnd;
  return allInside ? ClipSpanResult::kInside : ClipSpanResult::kPartial;
}

// The outputs are written just for kInside and kPartial. kNothing means the shape itself has no
// span at this y, while kOutside means the clip removes what it has.
ClipSpanResult CClipRegion::ClipScannerSpan(CEdgeScanner& scanner, float y, float* x0, float* x1) {
  if (y > yMax_ || y < yMin_) return ClipSpanResult::kOutside;
  float start, end;
  if (!scanner.GetSpanBounds(y, &start, &end)) return ClipSpanResult::kNothing;
  if (paths_.empty()) {
    // Judged on the untrimmed ends, because after the trimming below they would always lie within
    // the box.
    const ClipSpanResult result =
        (xMin_ > start || end > xMax_) ? ClipSpanResult::kPartial : ClipSpanResult::kInside;
    start = std::max(start, xMin_);
    end = std::min(end, xMax_);
    if (start > end) return ClipSpanResult::kOutside;
    *x0 = start;
    *x1 = end;
    return result;
  }
  currentY_ = y;
  ClipSpanResult result = ClipSpanResult::kInside;
  bool first = true;
  for (ClipPath& clip : paths_) {
    float c0, c1;
    if (!clip.scanner->GetSpanBounds(y, &c0, &c1)) return ClipSpanResult::kOutside;
    float v0, v1;
    result = ClipAgainst(scanner, *clip.scanner, &v0, &v1);
    if (result == ClipSpanResult::kOutside) return result;
    if (first) {
      start = v0;
      end = v1;
      first = false;
    } else {
      // Each further path narrows the range: 2..8 from one and 5..12 from the next leave 5..8.
      start = std::max(start, v0);
      end = std::min(end, v1);
    }
  }
  // Rectangular clips live only in the box, so it has to be applied after the stored paths as
  // well.
  start = std::max(start, xMin_);
  end = std::min(end, xMax_);
  if (start > end) return ClipSpanResult::kOutside;
  *x0 = start;
  *x1 = end;
  return result;
}
