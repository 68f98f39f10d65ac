// The shape search of the frame region analysis: free rulings paired and
// combined into ruled frames, boxes and large circles as box shapes.

#include <algorithm>

#include "layout/extract/rect_math.h"
#include "layout/extract/safe_sort.h"
#include "layout/table/grid/path_shapes.h"
#include "layout/table/regions/box_shape.h"
#include "layout/table/regions/limits.h"
#include "layout/table/regions/page_frame_analyzer.h"
#include "layout/table/regions/ruled_frame_shape.h"
#include "layout/table/regions/ruling_line_pair.h"

namespace {

// Pairs of rulings at least 5 apart across and sharing at least 5 along;
// false once more than `budget` pairs were found (the frames then are not
// searched for, whatever else pairs).
bool PairRulings(const std::vector<CRulingLine>& lines, bool horizontal, size_t budget,
                 std::vector<CRulingLinePair>* pairs) {
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const CRulingLine& a = lines[i];
      const CRulingLine& b = lines[j];
      const float lo = std::max(a.start, b.start);
      const float hi = std::min(a.end, b.end);
      // Rulings from 0 to 50 and from 40 to 100 share 10 and go on; with the second starting at 46
      // they share 4 and are dropped. Rulings that do not overlap give a negative length and fall
      // out here too.
      if (hi - lo < 5.0f) continue;
      CRulingLinePair pair;
      if (horizontal) {
        const bool iUpper = a.position > b.position;
        pair.first = iUpper ? a : b;
        pair.second = iUpper ? b : a;
        // Measured between outer edges, so thickness counts towards the distance: centres at 100
        // and 96 with half widths of 0.5 span 95.5 to 100.5, just the 5 needed.
        pair.span = CPdfiumRect::FromLRBT(lo, hi, pair.second.position - pair.second.halfWidth,
                                          pair.first.position + pair.first.halfWidth);
        if (!(pair.span.top - pair.span.bottom >= 5.0f)) continue;
      } else {
        // Vertical rulings are ordered by their left edges, not their centres; on a tie the
        // earlier one in the list counts as left.
        const bool iLeft = a.position - a.halfWidth <= b.position - b.halfWidth;
        pair.first = iLeft ? a : b;
        pair.second = iLeft ? b : a;
        pair.span = CPdfiumRect::FromLRBT(pair.first.position - pair.first.halfWidth,
                                          pair.second.position + pair.second.halfWidth, lo, hi);
        if (!(pair.span.right - pair.span.left >= 5.0f)) continue;
      }
      // Exactly `budget` pairs are accepted; the next one found ends the search.
      if (pairs->size() >= budget) return false;
      pairs->push_back(pair);
    }
  }
  return true;
}

// Whether horizontal ruling h and vertical ruling v meet at a corner,
// each reaching the other's position within its half width and `slack`.
bool MeetAtCorner(const CRulingLine& h, const CRulingLine& v, float slack) {
  // With h at 100, a half width of 0.5 and a slack of 2, a vertical ruling ending at 98 reaches
  // 100.5 and meets it; one ending at 97 reaches 99.5 and does not.
  return v.start - (h.halfWidth + slack) <= h.position && h.position <= v.end + (h.halfWidth + slack) &&
         h.start - (v.halfWidth + slack) <= v.position && v.position <= h.end + (v.halfWidth + slack);
}

}  // namespace

void AddBoxShapes(const std::vector<CGridBox>& boxes, CPageFrameAnalyzer::ShapeList* shapes) {
  for (const CGridBox& box : boxes) {
    if (box.rect.right - box.rect.left >= 5.0f && box.rect.top - box.rect.bottom >= 5.0f) {
      // One shape past the limit is enough for Run to refuse the list, so adding more would be
      // wasted.
      if (shapes->size() > region_limits::kMaxShapes) return;
      shapes->push_back(std::make_shared<CBoxShape>(box));
    }
  }
}

bool CPageFrameAnalyzer::SearchShapes(ShapeList* shapes) {
  std::vector<CRulingLine>& horizontal = horizontalRulings.MutableLines();
  std::vector<CRulingLine>& vertical = verticalRulings.MutableLines();
  // Without rulings in both directions no frame can close. The id indexes are not needed then,
  // since box shapes list no rulings.
  if (!horizontal.empty() && !vertical.empty()) {
    bool search = true;
    if (horizontal.size() < 2 || vertical.size() < 2) search = CompleteFrame(&horizontal, &vertical);
    if (search && horizontal.size() + vertical.size() > region_limits::kMaxFrameRulings) search = false;
    if (search) {
      // Sorting moves the rulings but not their owner entries, which are interchangeable while all
      // are -1, as the constructor leaves them.
      SafeStableSort(horizontal, [](const CRulingLine& a, const CRulingLine& b) { return a.start < b.start; });
      SafeStableSort(vertical, [](const CRulingLine& a, const CRulingLine& b) { return a.start > b.start; });
      // Checked after CompleteFrame, because a pair needs two rulings in each direction.
      search = horizontal.size() >= 2 && vertical.size() >= 2;
    }
    std::vector<CRulingLinePair> horizontalPairs;
    std::vector<CRulingLinePair> verticalPairs;
    if (search) {
      // Both directions share one budget: 1500 horizontal pairs leave room for 500 vertical ones.
      // Running over it in either direction drops the ruled frames altogether.
      search = PairRulings(horizontal, true, region_limits::kMaxRulingPairs, &horizontalPairs) &&
               PairRulings(vertical, false, region_limits::kMaxRulingPairs - horizontalPairs.size(), &verticalPairs);
    }
    if (search && !horizontalPairs.empty() && !verticalPairs.empty()) {
      for (const CRulingLinePair& hp : horizontalPairs) {
        for (const CRulingLinePair& vp : verticalPairs) {
          // Larger frames tolerate larger corner gaps: spans 200 wide and 100 high allow 20 + 10 =
          // 30.
          const float slack = 0.1f * hp.span.Width() + 0.1f * vp.span.Height();
          const CRulingLine& up = hp.first;
          const CRulingLine& down = hp.second;
          const CRulingLine& left = vp.first;
          const CRulingLine& right = vp.second;
          if (!MeetAtCorner(up, left, slack) || !MeetAtCorner(up, right, slack) || !MeetAtCorner(down, left, slack) ||
              !MeetAtCorner(down, right, slack)) {
            continue;
          }
          // Corners can meet through slack alone, so the two spans must also share an area of at
          // least 5 x 5.
          const CPdfiumRect common = Intersected(hp.span, vp.span);
          if (common.Width() < 5.0f || common.Height() < 5.0f) continue;
          // Past this many shapes the run gives up whatever follows.
          if (shapes->size() > region_limits::kMaxShapes) return true;
          shapes->push_back(std::make_shared<CRuledFrameShape>(up, down, left, right));
        }
      }
    }
    // A ruling CompleteFrame added takes an owner entry of its own.
    if (horizontal.size() > horizontalOwner.size()) horizontalOwner.push_back(-1);
    if (vertical.size() > verticalOwner.size()) verticalOwner.push_back(-1);
    // At most one entry was added per direction, so a list that is further ahead ends the run
    // here, before any region or owner mark changes.
    if (horizontal.size() != horizontalOwner.size() || vertical.size() != verticalOwner.size()) return false;
    horizontalIndex_.clear();
    verticalIndex_.clear();
    // Built after the sorting, because EmitRegions uses these positions to reach into the owner
    // lists.
    for (size_t i = 0; i < horizontal.size(); ++i) horizontalIndex_[horizontal[i].id] = i;
    for (size_t i = 0; i < vertical.size(); ++i) verticalIndex_[vertical[i].id] = i;
  }
  // Reached even when the ruled frame search was given up, so a page with too many rulings still
  // yields its circles and boxes.
  AddBoxShapes(largeCircles, shapes);
  AddBoxShapes(boxes, shapes);
  return true;
}
