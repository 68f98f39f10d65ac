// Stroked paths of the collection walk: strokes broken into ruling
// candidates, and the marks (check-box squares, circles) recorded instead.

#include <algorithm>
#include <cmath>

#include "layout/table/grid/grid_flags.h"
#include "layout/table/grid/grid_limits.h"
#include "layout/table/grid/grid_paint.h"
#include "layout/table/grid/line_segment.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/grid/path_shapes.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// Side lengths of a check-box square, and the diameter limits of circles.
constexpr float kMarkMinSize = 6.5f;
constexpr float kMarkMaxSize = 16.5f;
// A circle's height may differ from its width, and a control point from
// its ideal distance, by this much.
constexpr float kCircleSlack = 0.2f;
// The control-point distance of a quarter arc, as a fraction of the radius.
constexpr float kArcFactor = 0.552847f;

}  // namespace

// Both lists are cleared first, so a skipped stroke or a recorded mark leaves them empty and the
// caller, which reuses them from path to path, adds no rulings for it.
void CPageGridAnalyzer::DecomposeStroke(const CPdfiumPathObject& path, const CPdfiumMatrix& walk,
                                        std::vector<CRulingLine>* horizontal, std::vector<CRulingLine>* vertical) {
  horizontal->clear();
  vertical->clear();
  const float w = StrokeWidth(path, walk);
  const CPdfiumRect clip = walk.TransformRect(path.clipPath.GetClipBox(CPdfiumRect()));
  // A clip box without positive width and height counts as no clip.
  const bool clipped = clip.left < clip.right && clip.bottom < clip.top;
  if ((flags & kGridSkipThickStrokes) && w > tolerances.thinTolerance) return;
  if (MatchSmallSquare(path, walk)) return;
  if (MatchCircle(path, walk, false)) return;
  const CPdfiumPathData* data = path.path.GetObject();
  if (!data || data->GetPointCount() < 2) return;
  const std::vector<CPdfiumPathPoint>& p = data->GetPoints();
  // Points are in the path's own space, so its matrix applies before the walk's; the clip box
  // above takes the walk matrix alone.
  const CPdfiumMatrix toAnalysis = path.matrix * walk;
  CPdfiumPoint previous = toAnalysis.Transform(p[0].GetPoint());
  for (size_t i = 1; i < p.size(); ++i) {
    const CPdfiumPoint end = toAnalysis.Transform(p[i].GetPoint());
    const CPdfiumPoint start = previous;
    // Moves on before the type test, so that a line after a move or curve point starts at that
    // point and not at the last line's end.
    previous = end;
    if ((p[i].flags & CPdfiumPathPoint::kTypeMask) != kPathLinePoint) continue;
    // The limit counts both directions together; candidates found so far are kept and still reach
    // the frame step.
    if (horizontal->size() + vertical->size() >= grid_limits::kMaxRulingCandidates) break;
    const CLineSegment s(start, end, static_cast<uint32_t>(-1), w / 2, tolerances);
    if (s.kind == CLineSegment::kHorizontal) {
      // The position is the mean of both ends: a segment from (10, 50) to (90, 51), if classed as
      // horizontal, runs from 10 to 90 at 50.5.
      CRulingLine line{-1, w / 2, std::min(start.x, end.x), std::max(start.x, end.x), (start.y + end.y) / 2};
      if (clipped) {
        // Only the extent along the line is trimmed: 10 to 90 under a clip from 30 to 200 leaves
        // 30 to 90.
        line.start = std::max(line.start, clip.left);
        line.end = std::min(line.end, clip.right);
      }
      horizontal->push_back(line);
    } else if (s.kind == CLineSegment::kVertical) {
      CRulingLine line{-1, w / 2, std::min(start.y, end.y), std::max(start.y, end.y), (start.x + end.x) / 2};
      if (clipped) {
        line.start = std::max(line.start, clip.bottom);
        line.end = std::min(line.end, clip.top);
      }
      vertical->push_back(line);
    }
  }
  if (!horizontal->empty() && !vertical->empty()) CompleteFrame(horizontal, vertical);
}

bool CPageGridAnalyzer::MatchSmallSquare(const CPdfiumPathObject& path, const CPdfiumMatrix& walk) {
  const CPdfiumPathData* data = path.path.GetObject();
  if (!data || data->GetPointCount() != 5) return false;
  const std::vector<CPdfiumPathPoint>& p = data->GetPoints();
  // The last point alone is masked to its type, so it may carry a further flag; on an earlier
  // point such a flag rejects the path.
  if (p[0].flags != kPathMovePoint || p[1].flags != kPathLinePoint || p[2].flags != kPathLinePoint || p[3].flags != kPathLinePoint ||
      (p[4].flags & CPdfiumPathPoint::kTypeMask) != kPathLinePoint) {
    return false;
  }
  const CPdfiumMatrix toAnalysis = path.matrix * walk;
  // Four segments, each horizontal or vertical and at most two of a kind, can only end as two of
  // each, so both "last" segments are set when the loop is done.
  int horizontalSides = 0, verticalSides = 0;
  CLineSegment lastHorizontal, lastVertical;
  for (size_t k = 1; k <= 4; ++k) {
    const CLineSegment s(toAnalysis.Transform(p[k - 1].GetPoint()), toAnalysis.Transform(p[k].GetPoint()),
                         static_cast<uint32_t>(-1), 0.0f, tolerances);
    if (s.kind == CLineSegment::kHorizontal) {
      const float extent = s.end.x - s.start.x;
      // A negative extent fails the minimum, so this relies on the segment holding its ends in
      // ascending order. Sides are tested one by one, not against each other: 7 by 16 passes.
      if (++horizontalSides > 2 || extent < kMarkMinSize || extent > kMarkMaxSize) return false;
      lastHorizontal = s;
    } else if (s.kind == CLineSegment::kVertical) {
      const float extent = s.end.y - s.start.y;
      if (++verticalSides > 2 || extent < kMarkMinSize || extent > kMarkMaxSize) return false;
      lastVertical = s;
    } else {
      return false;
    }
  }
  CGridBox square{CPdfiumRect::FromLRBT(lastHorizontal.start.x, lastHorizontal.end.x, lastVertical.start.y,
                                        lastVertical.end.y),
                  0};
  AddBox(square, smallSquares);
  return true;
}

// Thirteen points are a start and four cubic curves of three points each, so points 0, 3, 6, 9 and
// 12 lie on the outline and the others are control points.
bool CPageGridAnalyzer::MatchCircle(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, bool requireLarge) {
  const CPdfiumPathData* data = path.path.GetObject();
  if (!data || data->GetPointCount() != 13) return false;
  const std::vector<CPdfiumPathPoint>& p = data->GetPoints();
  if (p[0].flags != kPathMovePoint) return false;
  for (size_t i = 1; i < 12; ++i) {
    if (p[i].flags != kPathCurvePoint) return false;
  }
  if ((p[12].flags & CPdfiumPathPoint::kTypeMask) != kPathCurvePoint) return false;
  const CPdfiumMatrix toAnalysis = path.matrix * walk;
  CPdfiumPoint q[13];
  for (size_t i = 0; i < 13; ++i) q[i] = toAnalysis.Transform(p[i].GetPoint());
  CPdfiumRect r = CPdfiumRect::FromLRBT(q[0].x, q[0].x, q[0].y, q[0].y);
  for (size_t i : {3, 6, 9}) {
    r.left = std::min(r.left, q[i].x);
    r.right = std::max(r.right, q[i].x);
    r.bottom = std::min(r.bottom, q[i].y);
    r.top = std::max(r.top, q[i].y);
  }
  const float d = r.Width();
  // Written as a negation so that a width that is not a number is rejected too.
  if (!(d >= kMarkMinSize) || std::fabs(r.Height() - d) > kCircleSlack) return false;
  // For a diameter of 10 this is about 2.76, so control distances from about 2.56 to 2.96 pass.
  const float k = kArcFactor * d / 2;
  static constexpr size_t kControlPairs[8][2] = {{1, 0}, {2, 3}, {4, 3}, {5, 6}, {7, 6}, {8, 9}, {10, 9}, {11, 12}};
  for (const auto& pair : kControlPairs) {
    // The sum of both axis differences equals the true distance only when the control point lies
    // straight across from or above or below its arc end, which ties the match to arcs that meet
    // at the extreme points of the circle.
    const float distance = std::fabs(q[pair[0]].x - q[pair[1]].x) + std::fabs(q[pair[0]].y - q[pair[1]].y);
    if (distance < k - kCircleSlack || distance > k + kCircleSlack) return false;
  }
  // Must come before the box is added, so that a rejected small circle leaves no record. A
  // diameter of exactly 16.5 still counts as small.
  if (requireLarge && d <= kMarkMaxSize) return false;
  CGridBox circle{r, 0};
  AddBox(circle, d > kMarkMaxSize ? largeCircles : smallCircles);
  return true;
}
