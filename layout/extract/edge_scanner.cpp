/*
 * Finds where a flattened path's edges meet a horizontal line and joins those crossings into
 * filled spans. GetSpanBounds computes a line it does not already hold, which also restarts the
 * iteration. NextSpan then walks the stored crossings from left to right and computes nothing
 * itself, so a GetSpanBounds call for the same y has to come first. The edges must be sorted by
 * lower y, because the bounds and the early stop of the search rely on it.
 */
#include "layout/extract/edge_scanner.h"

#include <algorithm>

#include "layout/extract/flat_path.h"
#include "platform/textutil/checked_size.h"

namespace {

constexpr size_t kFirstCapacity = 16;

}  // namespace

CEdgeScanner::CEdgeScanner(const CFlatPath* path, int32_t evenOdd) : path_(path), evenOdd_(evenOdd) {
  if (path_ && !path_->IsEmpty()) {
    const CFlatPath::Edge& first = path_->GetEdge(0);
    xMin_ = std::min(first.x0, first.x1);
    xMax_ = std::max(first.x0, first.x1);
    // Only the first edge sets yMin_, since sorting puts the lowest edge there.
    yMin_ = first.LowerY();
    yMax_ = first.UpperY();
    for (size_t i = 1; i < path_->Size(); ++i) {
      const CFlatPath::Edge& e = path_->GetEdge(i);
      xMin_ = std::min({xMin_, e.x0, e.x1});
      xMax_ = std::max({xMax_, e.x0, e.x1});
      yMax_ = std::max(yMax_, e.UpperY());
    }
  }
  currentY_ = yMin_ - 1.0f;
}

void CEdgeScanner::ComputeCrossings(float y) {
  crossings_.clear();
  const size_t n = path_ ? path_->Size() : 0;
  // Going up, the leading edges already passed stay passed; going down, the search starts again at
  // edge 0.
  size_t i = (computed_ && y >= currentY_) ? firstEdge_ : 0;
  while (i < n) {
    const CFlatPath::Edge& e = path_->GetEdge(i);
    if (!(y > e.y0 && y > e.y1)) break;
    ++i;
  }
  firstEdge_ = i;
  for (; i < n; ++i) {
    const CFlatPath::Edge& e = path_->GetEdge(i);
    if (e.LowerY() > y) break;
    if (e.UpperY() < y) continue;
    float a, b;
    if (e.flags & CFlatPath::kHorizontal) {
      a = e.x0;
      b = e.x1;
    } else if (e.flags & CFlatPath::kVertical) {
      a = b = e.x0;
    } else {
      const float lo = std::min(e.x0, e.x1);
      const float hi = std::max(e.x0, e.x1);
      a = b = std::clamp(e.x0 + (y - e.y0) * e.dxdy, lo, hi);
    }
    int32_t count = 0;
    // The upper end is excluded so that a vertex shared by two edges counts once: with edges from
    // 0 to 5 and 5 to 10, y = 5 counts only the second. Other touches widen the extent with count
    // 0.
    if (!(e.flags & CFlatPath::kHorizontal) && e.LowerY() <= y && y < e.UpperY()) {
      count = (evenOdd_ || (e.flags & CFlatPath::kFlipped)) ? 1 : -1;
    }
    if (crossings_.size() == crossings_.capacity()) {
      size_t capacity =
          crossings_.capacity() == 0 ? kFirstCapacity : textutil::CheckedSize(crossings_.capacity(), 2);
      textutil::CheckedSize(capacity, sizeof(Crossing));
      crossings_.reserve(capacity);
    }
    crossings_.push_back({std::min(a, b), std::max(a, b), count});
  }
  std::sort(crossings_.begin(), crossings_.end(), [](const Crossing& l, const Crossing& r) { return l.x0 < r.x0; });
  currentY_ = y;
  computed_ = true;
  cursor_ = 0;
  winding_ = 0;
}

bool CEdgeScanner::GetSpanBounds(float y, float* x0, float* x1) {
  if (!computed_ || y != currentY_) ComputeCrossings(y);
  if (crossings_.empty()) return false;
  float end = crossings_.front().x1;
  for (const Crossing& c : crossings_) end = std::max(end, c.x1);
  *x0 = crossings_.front().x0;
  *x1 = end;
  return true;
}

void CEdgeScanner::RestartSpans() {
  cursor_ = 0;
  winding_ = 0;
}

bool CEdgeScanner::NextSpan(float* x0, float* x1) {
  if (cursor_ >= crossings_.size()) return false;
  const Crossing& first = crossings_[cursor_++];
  winding_ += first.count;
  float start = first.x0;
  float end = first.x1;
  // Nonzero counts 1, 1, -1, -1 at x = 0, 2, 8, 10 add up to 1, 2, 1, 0 and give one span [0, 10];
  // even-odd gives [0, 2] and [8, 10].
  while (cursor_ < crossings_.size() && (crossings_[cursor_].x0 <= end || Inside())) {
    const Crossing& c = crossings_[cursor_++];
    winding_ += c.count;
    end = std::max(end, c.x1);
  }
  *x0 = start;
  *x1 = end;
  return true;
}
