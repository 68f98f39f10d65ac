/*
 * Walks a flagged point list and writes back the parts of its lines and curves that lie outside a
 * rectangle. ClipStroke tracks the current point and the figure's start, and passes each segment
 * to ClipLine or ClipCurve. Both cut the segment's parameter range at the border, judge each
 * interval by its middle, and give the kept pieces to StrokeWriter, which joins a piece to the
 * output when their end points are equal. The work is done in doubles and narrowed to float only
 * on output.
 */
#include "hostapi/redaction/stroke_clipper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "hostapi/redaction/redaction_limits.h"

namespace {

struct Vec {
  double x = 0;
  double y = 0;
};

Vec Lerp(Vec a, Vec b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Needs left < right and bottom < top: with swapped sides no point is inside and nothing would be
// cut.
bool StrictlyInside(const PdfRect& r, Vec p) {
  return r.left < p.x && p.x < r.right && r.bottom < p.y && p.y < r.top;
}

// The sign tells on which side of the line from o to a the point b lies; 0 means the three are
// collinear.
double Cross(Vec o, Vec a, Vec b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Only a bounding box test, so it is valid just for a point already known to be collinear with a
// and b.
bool OnSegment(Vec a, Vec b, Vec p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Closed segment intersection.
bool SegmentsMeet(Vec a, Vec b, Vec c, Vec d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // A proper crossing: each segment's ends lie on opposite sides of the other. The cases below
  // cover touching ends and collinear overlap.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
         (d4 == 0 && OnSegment(a, b, d));
}

// Whether the segment crosses or touches the rectangle's border.
bool TouchesBorder(const PdfRect& r, Vec a, Vec b) {
  const bool ia = StrictlyInside(r, a), ib = StrictlyInside(r, b);
  if (ia && ib) return false;
  if (ia != ib) return true;
  // With both ends outside, the segment may still pass right through or run along an edge, so all
  // four edges are tried.
  const Vec lb{r.left, r.bottom}, rb{r.right, r.bottom}, rt{r.right, r.top}, lt{r.left, r.top};
  return SegmentsMeet(a, b, lb, rb) || SegmentsMeet(a, b, rb, rt) || SegmentsMeet(a, b, rt, lt) ||
         SegmentsMeet(a, b, lt, lb);
}

struct Cubic {
  Vec p[4];
  Vec At(double t) const {
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
            b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
  }
  // The part between parameters a and b (de Casteljau).
  Cubic Part(double a, double b) const {
    // After the cut at b the remaining curve has its own 0 to 1 range, so a becomes a / b:
    // Part(0.25, 0.5) keeps the first half, then splits that at 0.5. The test on b avoids dividing
    // by zero.
    Cubic left = SplitLeft(b);
    if (b <= 0) return left;
    return left.SplitRight(a / b);
  }
  Cubic SplitLeft(double t) const {
    const Vec ab = Lerp(p[0], p[1], t), bc = Lerp(p[1], p[2], t), cd = Lerp(p[2], p[3], t);
    const Vec abc = Lerp(ab, bc, t), bcd = Lerp(bc, cd, t);
    return {{p[0], ab, abc, Lerp(abc, bcd, t)}};
  }
  Cubic SplitRight(double t) const {
    const Vec ab = Lerp(p[0], p[1], t), bc = Lerp(p[1], p[2], t), cd = Lerp(p[2], p[3], t);
    const Vec abc = Lerp(ab, bc, t), bcd = Lerp(bc, cd, t);
    return {{Lerp(abc, bcd, t), bcd, cd, p[3]}};
  }
};

double Distance(Vec a, Vec b) { return std::hypot(b.x - a.x, b.y - a.y); }

RedactionPoint Out(Vec v, uint32_t flag) { return {static_cast<float>(v.x), static_cast<float>(v.y), flag}; }

class StrokeWriter {
 public:
  explicit StrokeWriter(RedactionPointList* out) : out_(out) {}

  // Appends one piece (a start point flagged 6, then 2 or 4 points):
  // a piece that starts where the output ends continues it; a move-to
  // left at the end is dropped first.
  void Append(const std::vector<RedactionPoint>& piece) {
    if (piece.empty()) return;
    size_t first = 0;
    if (!out_->empty()) {
      const RedactionPoint& last = out_->back();
      // Compared exactly, which works because both points were already narrowed to float. A lone
      // move-to never joins this way; it replaces an earlier move-to or is appended.
      if (last.x == piece[0].x && last.y == piece[0].y && piece.size() > 1) {
        first = 1;
      } else if (last.flag == 6) {
        out_->pop_back();
      }
    }
    // A piece that would pass the limit is left out whole. Pieces carry their own start point, so
    // a later one does not get connected to the wrong place.
    if (out_->size() + piece.size() > redaction_limits::kMaxPathPoints) return;
    out_->insert(out_->end(), piece.begin() + static_cast<ptrdiff_t>(first), piece.end());
  }

 private:
  RedactionPointList* out_;
};

// With a rectangle from 0 to 10 both ways, the line (-10,5) to (30,5) is cut at t = 0.25 and 0.5.
// The interval middles are at x = -5, 5 and 20, so the middle interval goes and two pieces remain,
// ending at x = 0 and starting at x = 10.
void ClipLine(const PdfRect& r, Vec p, Vec q, StrokeWriter* writer) {
  std::vector<double> ts{0.0, 1.0};
  const double dx = q.x - p.x, dy = q.y - p.y;
  // A line parallel to an edge pair has no single crossing with it, and the division would fail.
  if (dx != 0) {
    for (double edge : {static_cast<double>(r.left), static_cast<double>(r.right)}) {
      const double t = (edge - p.x) / dx;
      const double y = p.y + t * dy;
      // A crossing with the edge's extension beyond the rectangle is no cut; the ends 0 and 1 are
      // in the list already.
      if (t > 0 && t < 1 && y >= r.bottom && y <= r.top) ts.push_back(t);
    }
  }
  if (dy != 0) {
    for (double edge : {static_cast<double>(r.bottom), static_cast<double>(r.top)}) {
      const double t = (edge - p.y) / dy;
      const double x = p.x + t * dx;
      if (t > 0 && t < 1 && x >= r.left && x <= r.right) ts.push_back(t);
    }
  }
  // Cuts were gathered edge by edge, not in order along the line, and a line through a corner can
  // give the same t twice.
  std::sort(ts.begin(), ts.end());
  ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
  // The ends return p and q themselves, not interpolated values, so that neighbouring segments
  // meet exactly and the writer can join them.
  auto at = [&](double t) { return t <= 0 ? p : t >= 1 ? q : Lerp(p, q, t); };
  // Runs of kept intervals become pieces.
  bool open = false;
  double start = 0;
  for (size_t i = 0; i + 1 < ts.size(); ++i) {
    const bool kept = !StrictlyInside(r, at((ts[i] + ts[i + 1]) / 2));
    if (kept && !open) {
      open = true;
      start = ts[i];
    } else if (!kept && open) {
      open = false;
      writer->Append({Out(at(start), 6), Out(at(ts[i]), 2)});
    }
  }
  if (open) writer->Append({Out(at(start), 6), Out(q, 2)});
}

void ClipCurve(const PdfRect& r, const Cubic& curve, StrokeWriter* writer) {
  // The control polygon is never shorter than the curve, so the step comes out at about one unit
  // of length or less: a polygon of 200 gives t steps of 0.005.
  const double length = Distance(curve.p[0], curve.p[1]) + Distance(curve.p[1], curve.p[2]) +
                        Distance(curve.p[2], curve.p[3]);
  double step = length > 1 ? 1 / length : 1;
  // An infinite length makes the step 0, and the loop below would never advance without this
  // floor.
  if (!(step >= 1 / redaction_limits::kMaxCurveSamples)) step = 1 / redaction_limits::kMaxCurveSamples;
  std::vector<double> cuts{0.0};
  Vec previous = curve.p[0];
  double tPrevious = 0;
  // Testing the previous parameter lets the last, clamped sample at t = 1 be examined once before
  // the loop ends.
  for (double t = step; tPrevious < 1; t += step) {
    if (t > 1) t = 1;
    const Vec sample = curve.At(t);
    if (TouchesBorder(r, previous, sample)) {
      // Refine within the coarse step.
      Vec fine = previous;
      const double fineStep = (t - tPrevious) / 10;
      for (int k = 1; k <= 10; ++k) {
        const double tf = k == 10 ? t : tPrevious + fineStep * k;
        const Vec next = curve.At(tf);
        // The cut is put at the end of the fine step that meets the border, so it can lie up to a
        // tenth of a step past the crossing. 1 is added after the loop.
        if (TouchesBorder(r, fine, next) && tf < 1) cuts.push_back(tf);
        fine = next;
      }
    }
    previous = sample;
    tPrevious = t;
  }
  cuts.push_back(1.0);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (StrictlyInside(r, curve.At((cuts[i] + cuts[i + 1]) / 2))) continue;
    const Cubic part = curve.Part(cuts[i], cuts[i + 1]);
    // The curve's own end points replace the computed ones, which may differ by rounding and would
    // stop the writer from joining this curve to its neighbours.
    const Vec end = cuts[i + 1] >= 1 ? curve.p[3] : part.p[3];
    const Vec begin = cuts[i] <= 0 ? curve.p[0] : part.p[0];
    writer->Append({Out(begin, 6), Out(part.p[1], 4), Out(part.p[2], 4), Out(end, 4)});
  }
}

}  // namespace

// `out` must not be the input list, since it is emptied before the input is read.
void ClipStroke(const RedactionPointList& in, const PdfRect& rect, RedactionPointList* out) {
  out->clear();
  StrokeWriter writer(out);
  Vec current{0, 0};
  Vec figureStart{0, 0};
  for (size_t i = 0; i < in.size(); ++i) {
    const RedactionPoint& point = in[i];
    const Vec v{point.x, point.y};
    const uint32_t type = point.flag & 6;
    if (point.flag == 6) {
      // Written even when the point lies inside the rectangle: the next piece either continues
      // from it or drops it.
      writer.Append({Out(v, 6)});
      current = figureStart = v;
      continue;
    }
    if (type == 4) {
      // A curve needs three points in a row; an incomplete one ends the walk, and the pieces
      // written so far stay.
      if (i + 2 >= in.size() || (in[i + 1].flag & 6) != 4 || (in[i + 2].flag & 6) != 4) break;
      const Cubic curve{{current, v, {in[i + 1].x, in[i + 1].y}, {in[i + 2].x, in[i + 2].y}}};
      ClipCurve(rect, curve, &writer);
      current = curve.p[3];
      i += 2;
      // The index now stands on the curve's third point, whose low bit carries the close.
      if (in[i].flag & 1) {
        ClipLine(rect, current, figureStart, &writer);
        current = figureStart;
      }
      continue;
    }
    if (type == 2 || (point.flag & 1)) {
      ClipLine(rect, current, v, &writer);
      current = v;
      // A figure already back at its start needs no closing line; one would only add a piece of
      // zero length.
      if ((point.flag & 1) && (v.x != figureStart.x || v.y != figureStart.y)) {
        ClipLine(rect, current, figureStart, &writer);
        current = figureStart;
      }
    }
  }
  // A move-to at the end draws nothing.
  if (!out->empty() && out->back().flag == 6) out->pop_back();
}
