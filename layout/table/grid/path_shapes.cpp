/*
 * Turns the points of a path object into rectangles or into horizontal and vertical edge runs. The
 * exact matchers read the points as stored and map only the finished rectangle; the approximate
 * ones trace the outline in analysis space first. IsRectangularPath joins both ways: the exact
 * test over all points, then the approximation, which traces, merges neighbouring runs, completes
 * a frame where it can and measures the result against the object's box. Tracing state lives in a
 * COutlineTracer made for one call, so nothing carries over between paths.
 */
#include "layout/table/grid/path_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "layout/table/grid/line_segment.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// Side tolerance of the rectangle tests, and of the rounded corners.
constexpr float kAxisTolerance = 1.5f;
constexpr float kRoundedSideTolerance = 1.0f;
// Point counts the polygon approximation looks at.
constexpr size_t kMinApproximatePoints = 5;
constexpr size_t kMaxApproximatePoints = 50;

const CPdfiumPathData* PathData(const CPdfiumPathObject& path) { return path.path.GetObject(); }

CPdfiumMatrix ToAnalysis(const CPdfiumPathObject& path, const CPdfiumMatrix& walk) { return path.matrix * walk; }

// Widens r's bottom or top (horizontal side) to y.
void WidenY(CPdfiumRect* r, float y) {
  if (y < r->bottom) {
    r->bottom = y;
  } else if (y > r->top) {
    r->top = y;
  }
}

void WidenX(CPdfiumRect* r, float x) {
  if (x < r->left) {
    r->left = x;
  } else if (x > r->right) {
    r->right = x;
  }
}

// The trace of one outline: the pending runs and where the output goes.
// A null output list keeps nothing of its direction; the trace stops once
// a kept list holds more than `maxRuns`.
class COutlineTracer {
 public:
  COutlineTracer(std::vector<CRulingLine>* horizontal, std::vector<CRulingLine>* vertical,
                 const CGridTolerances& tolerances, size_t maxRuns)
      : horizontal_(horizontal), vertical_(vertical), tolerances_(tolerances), maxRuns_(maxRuns) {}

  void Trace(const CPdfiumPathData& data, const CPdfiumMatrix& toAnalysis) {
    int curvePoints = 0;
    for (const CPdfiumPathPoint& point : data.GetPoints()) {
      if (Full()) return;
      const CPdfiumPoint p = toAnalysis.Transform(point.GetPoint());
      switch (point.flags & CPdfiumPathPoint::kTypeMask) {
        case kPathMovePoint:
          EndRuns();
          current_ = p;
          curvePoints = 0;
          break;
        case kPathLinePoint:
          Line(p);
          curvePoints = 0;
          break;
        case kPathCurvePoint:
          // A cubic curve is stored as two control points and an end point, so only the third one
          // ends the run before the curve and moves the current point.
          if (++curvePoints == 3) {
            EndRuns();
            current_ = p;
            curvePoints = 0;
          }
          break;
        default:
          break;
      }
      // A close ends the runs but adds no edge back to the start. A move and three lines with a
      // close thus give at most three runs, and CompleteFrame can supply the fourth side.
      if (point.IsClosing()) EndRuns();
    }
    EndRuns();
  }

 private:
  bool Full() const {
    return (horizontal_ && horizontal_->size() > maxRuns_) || (vertical_ && vertical_->size() > maxRuns_);
  }

  // Classifies the edge from the current point to q, then extends the pending run with it or ends
  // that run and starts a new one. At most one of pendingH_ and pendingV_ is set, since each is
  // filled only right after EndRuns cleared both; a corner therefore ends the run before it.
  void Line(const CPdfiumPoint& q) {
    if (!current_) {
      current_ = q;
      return;
    }
    const CPdfiumPoint from = *current_;
    const CLineSegment s(from, q, static_cast<uint32_t>(-1), 0.0f, tolerances_);
    if (s.kind == CLineSegment::kSlanted) {
      EndRuns();
    } else if (s.kind == CLineSegment::kVertical) {
      // The ends are sorted because an edge may be drawn in either direction. The position is the
      // mean of both ends: an edge from (10, 0) to (10.4, 50) judged vertical gives x = 10.2 and
      // the span 0 to 50.
      const CRulingLine run{-1, 0.0f, std::min(from.y, q.y), std::max(from.y, q.y), (from.x + q.x) / 2};
      if (!(pendingV_ && MergeVerticalRuling(*pendingV_, run, tolerances_))) {
        EndRuns();
        pendingV_ = run;
      }
    } else {
      const CRulingLine run{-1, 0.0f, std::min(from.x, q.x), std::max(from.x, q.x), (from.y + q.y) / 2};
      if (!(pendingH_ && MergeHorizontalRuling(*pendingH_, run, tolerances_))) {
        EndRuns();
        pendingH_ = run;
      }
    }
    current_ = q;
  }

  // The length is checked here on the joined run, not per edge: with a shortest length of 10,
  // three collinear edges of 4 are kept as one run of 12.
  void EndRuns() {
    const float m = tolerances_.minLineLength;
    if (pendingH_ && horizontal_ && pendingH_->end - pendingH_->start >= m) horizontal_->push_back(*pendingH_);
    if (pendingV_ && vertical_ && pendingV_->end - pendingV_->start >= m) vertical_->push_back(*pendingV_);
    pendingH_.reset();
    pendingV_.reset();
  }

  // Runs of a direction whose list is null are still traced, because they have to break the runs
  // of the other direction.
  std::vector<CRulingLine>* horizontal_;
  std::vector<CRulingLine>* vertical_;
  const CGridTolerances& tolerances_;
  size_t maxRuns_;
  std::optional<CPdfiumPoint> current_;
  std::optional<CRulingLine> pendingH_;
  std::optional<CRulingLine> pendingV_;
};

// Merges neighbours of a sorted run list; with three or more runs left,
// keeps the first and the last.
void MergeNeighbours(std::vector<CRulingLine>* runs, bool horizontal, const CGridTolerances& tolerances) {
  if (runs->size() >= 2) {
    SortRulings(runs, tolerances);
    for (size_t i = 0; i < runs->size(); ++i) {
      // Stays at i after a merge, since the grown run may now reach the next one too.
      while (i + 1 < runs->size()) {
        const bool merged = horizontal ? MergeHorizontalRuling((*runs)[i], (*runs)[i + 1], tolerances)
                                       : MergeVerticalRuling((*runs)[i], (*runs)[i + 1], tolerances);
        if (!merged) break;
        runs->erase(runs->begin() + static_cast<std::ptrdiff_t>(i) + 1);
      }
    }
  }
  // A stepped outline can leave runs in between, such as y = 0, 20 and 50. Keeping 0 and 50 leaves
  // at most two per direction, which the exact counts in CompleteFrame need.
  if (runs->size() >= 3) {
    const CRulingLine first = runs->front();
    const CRulingLine last = runs->back();
    *runs = {first, last};
  }
}

// The rectangle two parallel runs span: across from the lower to the
// higher position, along their common span.
struct CSpan {
  float lo;   // the larger start
  float hi;   // the smaller end
  float low;  // the lower position
  float high;
};

CSpan SpanOf(const CRulingLine& a, const CRulingLine& b) {
  return {std::max(a.start, b.start), std::min(a.end, b.end), std::min(a.position, b.position),
          std::max(a.position, b.position)};
}

}  // namespace

void SortRulings(std::vector<CRulingLine>* runs, const CGridTolerances& tolerances) {
  for (size_t i = 1; i < runs->size(); ++i) {
    const CRulingLine item = (*runs)[i];
    size_t j = i;
    // A run moves left only past runs it is strictly less than, so equal runs keep their order.
    while (j > 0 && RulingOrderLess(item, (*runs)[j - 1], tolerances)) {
      (*runs)[j] = (*runs)[j - 1];
      --j;
    }
    (*runs)[j] = item;
  }
}

bool IsAxisRectangle(const CPdfiumPathPoint* p, size_t n, CPdfiumRect* rect) {
  if (!p || (n != 4 && n != 5)) return false;
  // Flags are compared whole, so a close bit on either of the first two lines already rules the
  // figure out.
  if (p[0].flags != kPathMovePoint || p[1].flags != kPathLinePoint || p[2].flags != kPathLinePoint) return false;
  // With four points the last may close the figure: the platform stores a
  // rectangle operator that way.
  if (n == 5 ? p[3].flags != kPathLinePoint : (p[3].flags & CPdfiumPathPoint::kTypeMask) != kPathLinePoint) return false;
  if (n == 5 && (p[4].flags & CPdfiumPathPoint::kTypeMask) != kPathLinePoint) return false;
  // Starts as the first point and grows by the place of each side: a horizontal side gives a y, a
  // vertical one an x. The points (0, 0), (100, 0), (100, 50), (0, 50) give y 0, x 100 and y 50,
  // so 0 to 100 by 0 to 50.
  CPdfiumRect r = CPdfiumRect::FromLRBT(p[0].x, p[0].x, p[0].y, p[0].y);
  std::optional<ExtentClass> previous;
  auto side = [&](const CPdfiumPathPoint& from, const CPdfiumPathPoint& to, bool widen) {
    const ExtentClass c = ClassifyExtent(from.GetPoint(), to.GetPoint(), kAxisTolerance);
    // Fails when a side goes the same way as the one before it, so a straight line with extra
    // points on it does not pass.
    if (c == ExtentClass::kExtentBox || (previous && c == *previous)) return false;
    if (widen) {
      if (c == ExtentClass::kExtentHorizontal) {
        WidenY(&r, to.y);
      } else {
        WidenX(&r, to.x);
      }
    }
    previous = c;
    return true;
  };
  for (size_t k = 1; k < n; ++k) {
    if (!side(p[k - 1], p[k], true)) return false;
  }
  // The closing side ends at p[0], where r began, so its direction is checked but it widens
  // nothing.
  if (n == 4 && !side(p[3], p[0], false)) return false;
  if (rect) *rect = r;
  return true;
}

bool FindSubpathRectangles(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, std::vector<CGridBox>* out) {
  const CPdfiumPathData* data = PathData(path);
  if (!data || data->GetPointCount() < 4) return false;
  const std::vector<CPdfiumPathPoint>& p = data->GetPoints();
  const CPdfiumMatrix toAnalysis = ToAnalysis(path, walk);
  const size_t count = p.size();
  const size_t before = out->size();
  size_t i = 0;
  // n is 5 only when point i + 4 exists, so i never passes count and the unsigned difference
  // cannot wrap.
  while (count - i >= 4) {
    if (p[i].flags == kPathMovePoint) {
      // A subpath closed at its fourth point is a four-point rectangle.
      const size_t n = i + 4 < count && !p[i + 3].IsClosing() ? 5 : 4;
      CPdfiumRect r;
      if (IsAxisRectangle(&p[i], n, &r)) {
        out->push_back({toAnalysis.TransformRect(r), 0});
        i += n;
        continue;
      }
    }
    ++i;
  }
  return out->size() > before;
}

bool MatchRoundedRectangle(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, CGridBox* rect) {
  const CPdfiumPathData* data = PathData(path);
  if (!data || data->GetPointCount() != 17) return false;
  const std::vector<CPdfiumPathPoint>& p = data->GetPoints();
  for (size_t i = 0; i < 17; ++i) {
    uint8_t expected = kPathCurvePoint;
    if (i == 0) {
      expected = kPathMovePoint;
    } else if (i == 16) {
      expected = kPathLinePoint | CPdfiumPathPoint::kCloseFlag;
    } else if (i % 4 == 0) {
      expected = kPathLinePoint;
    }
    if (p[i].flags != expected) return false;
  }
  // s picks a corner entered by a horizontal side, so that in the loop even corners are entered
  // horizontally and odd ones vertically. Point 0 is entered from point 15, point 4 from point 3.
  size_t s = 0;
  if (std::fabs(p[15].y - p[0].y) <= kRoundedSideTolerance) {
    s = 0;
  } else if (std::fabs(p[4].y - p[3].y) <= kRoundedSideTolerance) {
    s = 4;
  } else {
    return false;
  }
  CPdfiumRect r = CPdfiumRect::FromLRBT(p[s].x, p[s].x, p[s].y, p[s].y);
  float cx = 0.0f, cy = 0.0f;
  for (size_t k = 0; k < 4; ++k) {
    const size_t i = (s + 4 * k) % 16;
    const CPdfiumPathPoint& corner = p[i];
    // A corner curve runs from i to i + 3 and the straight side after it to i + 4. The modulo
    // leads from the last corner back to point 0 instead of the closing point 16.
    const CPdfiumPathPoint& cornerEnd = p[(i + 3) % 16];
    const CPdfiumPathPoint& next = p[(i + 4) % 16];
    if (k % 2 == 0) {
      // A corner starts where its incoming side ends, so an even corner carries the y of a
      // horizontal side and an odd one the x of a vertical side; the side leaving it must run the
      // other way.
      WidenY(&r, corner.y);
      if (std::fabs(next.x - cornerEnd.x) > kRoundedSideTolerance) return false;
    } else {
      WidenX(&r, corner.x);
      if (std::fabs(next.y - cornerEnd.y) > kRoundedSideTolerance) return false;
    }
    cx = std::max(cx, std::fabs(corner.x - cornerEnd.x));
    cy = std::max(cy, std::fabs(corner.y - cornerEnd.y));
  }
  // The largest corner decides: in a 100 by 40 box corners of 10 pass (4 * 10 = 40), corners of 12
  // fail on the height.
  if (4 * cx > r.right - r.left || 4 * cy > r.top - r.bottom) return false;
  if (rect) *rect = {ToAnalysis(path, walk).TransformRect(r), 0};
  return true;
}

void TraceOutline(const CPdfiumPathObject& path, std::vector<CRulingLine>* horizontal,
                  std::vector<CRulingLine>* vertical, const CPdfiumMatrix& walk, const CGridTolerances& tolerances) {
  const CPdfiumPathData* data = PathData(path);
  if (!data) return;
  COutlineTracer tracer(horizontal, vertical, tolerances, std::numeric_limits<size_t>::max());
  tracer.Trace(*data, ToAnalysis(path, walk));
}

bool CompleteFrame(std::vector<CRulingLine>* horizontal, std::vector<CRulingLine>* vertical) {
  const size_t nH = horizontal->size();
  const size_t nV = vertical->size();
  if (nH >= 2 && nV >= 2) return true;
  auto mirror = [](const std::vector<CRulingLine>& pair, std::vector<CRulingLine>* single) {
    const float lo = std::max(pair[0].start, pair[1].start);
    const float hi = std::min(pair[0].end, pair[1].end);
    // Without a common span there is no middle to mirror across, and nothing is appended. With a
    // span of 0 to 100 the middle is 50, so a side at x = 100 gets its copy at 0, with the same
    // ends and thickness.
    if (!(hi > lo)) return false;
    const float mid = (lo + hi) / 2;
    CRulingLine copy = single->front();
    copy.position = 2 * mid - copy.position;
    single->push_back(copy);
    return true;
  };
  if (nH == 2 && nV == 1) return mirror(*horizontal, vertical);
  if (nH == 1 && nV == 2) return mirror(*vertical, horizontal);
  return false;
}

bool ApproximateShapeRectangle(const CPdfiumPathObject& path, const CPdfiumMatrix& walk,
                               const CGridTolerances& tolerances, CGridBox* rect) {
  const CPdfiumPathData* data = PathData(path);
  if (!data || data->IsRect()) return false;
  const size_t count = data->GetPointCount();
  if (count < kMinApproximatePoints || count > kMaxApproximatePoints) return false;
  std::vector<CRulingLine> h, v;
  TraceOutline(path, &h, &v, walk, tolerances);
  MergeNeighbours(&h, true, tolerances);
  MergeNeighbours(&v, false, tolerances);
  const CPdfiumRect b = walk.TransformRect(path.GetBBox());
  if (CompleteFrame(&h, &v)) {
    if (h.size() != 2 || v.size() != 2) return false;
    const CSpan sh = SpanOf(h[0], h[1]);
    const CSpan sv = SpanOf(v[0], v[1]);
    if (!(sh.lo < sh.hi) || !(sv.lo < sv.hi)) return false;
    const CPdfiumRect rectH = CPdfiumRect::FromLRBT(sh.lo, sh.hi, sh.low, sh.high);
    // For the vertical pair the common span lies in y and the positions in x, so the arguments
    // trade places.
    const CPdfiumRect rectV = CPdfiumRect::FromLRBT(sv.low, sv.high, sv.lo, sv.hi);
    CPdfiumRect inter = rectH;
    inter.Intersect(rectV);
    if (inter.IsEmpty()) return false;
    // Fails only when the overlap is short in both directions: in a 100 by 50 box an overlap of 50
    // by 35 passes, since 35 reaches 0.6 of the height.
    if (inter.Width() < 0.6f * b.Width() && inter.Height() < 0.6f * b.Height()) return false;
    CPdfiumRect both = rectH;
    both.Union(rectV);
    if (rect) *rect = {both, 0};
    return true;
  }
  const std::vector<CPdfiumPathPoint>& points = data->GetPoints();
  // Without a frame there are at most two parallel runs to judge by, so the outline must also end
  // on its first point, compared exactly in stored coordinates.
  if (points.front().x != points.back().x || points.front().y != points.back().y) return false;
  if (h.empty() && v.size() == 2) {
    const CSpan sv = SpanOf(v[0], v[1]);
    const CPdfiumRect r = CPdfiumRect::FromLRBT(sv.low, sv.high, sv.lo, sv.hi);
    if (!(r.Width() >= 0.8f * b.Width() && r.Height() >= 0.8f * b.Height())) return false;
    if (rect) *rect = {r, 0};
    return true;
  }
  if (v.empty() && h.size() == 2) {
    const CSpan sh = SpanOf(h[0], h[1]);
    CPdfiumRect r = CPdfiumRect::FromLRBT(sh.lo, sh.hi, sh.low, sh.high);
    r.Normalize();
    // Two horizontal runs need 0.7 of the box, two vertical ones 0.8: sides 75 long in a box 100
    // long are enough lying down but not standing up.
    if (!(r.Width() >= 0.7f * b.Width() && r.Height() >= 0.7f * b.Height())) return false;
    if (rect) *rect = {r, 0};
    return true;
  }
  return false;
}

bool MatchThinShape(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, const CGridTolerances& tolerances,
                    CGridBox* rect) {
  const CPdfiumPathData* data = PathData(path);
  if (!data || data->IsRect()) return false;
  const CPdfiumRect b = walk.TransformRect(path.GetBBox());
  const ExtentClass c = ClassifyExtent({b.left, b.top}, {b.right, b.bottom}, tolerances.thinTolerance);
  if (c == ExtentClass::kExtentBox) return false;
  // Only the runs along the box matter, and only while there are at most
  // two of them.
  std::vector<CRulingLine> runs;
  const bool vertical = c == ExtentClass::kExtentVertical;
  // The limit of 2 ends the trace once a third run along the box has ruled the shape out.
  COutlineTracer tracer(vertical ? nullptr : &runs, vertical ? &runs : nullptr, tolerances, 2);
  tracer.Trace(*data, ToAnalysis(path, walk));
  if (runs.empty() || runs.size() > 2) return false;
  float length = runs[0].end - runs[0].start;
  // The longer run counts, not the sum: in a box 100 long, runs of 85 and 30 pass, runs of 60 and
  // 40 do not.
  if (runs.size() == 2) length = std::max(length, runs[1].end - runs[1].start);
  const float extent = vertical ? b.top - b.bottom : b.right - b.left;
  if (!(length > 0.8f * extent)) return false;
  if (rect) *rect = {b, 0};
  return true;
}

bool IsRectangularPath(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, const CGridTolerances& tolerances,
                       CGridBox* rect) {
  const CPdfiumPathData* data = PathData(path);
  if (!data) return false;
  CPdfiumRect r;
  if (IsAxisRectangle(data->GetPoints().data(), data->GetPointCount(), &r)) {
    if (rect) *rect = {ToAnalysis(path, walk).TransformRect(r), 0};
    return true;
  }
  return ApproximateShapeRectangle(path, walk, tolerances, rect);
}
