#pragma once

// The box test of path elements: a path's horizontal and vertical straight
// runs as segments, runs on one line merged, and whether two horizontal
// and two vertical runs (one of each may be mirrored from its partner)
// outline a box.

#include <memory>
#include <vector>

class CPathElement;

// One axis-parallel straight run of a path, in page space: x1 <= x2 and
// y1 <= y2; a horizontal run has y1 == y2, a vertical one x1 == x2.
struct CPathSegment {
  bool isHorizontal = false;
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
};

using CPathSegmentList = std::vector<std::shared_ptr<CPathSegment>>;

// Appends the element's horizontal and vertical runs, in the order they
// end. Curves and closes end a run; the closing edge is no run.
void SplitPathIntoSegments(const CPathElement& element, CPathSegmentList* horizontals, CPathSegmentList* verticals);
// Merges, in one pass, each segment with the later ones on its line (within
// 0.1) that it overlaps or touches.
void MergeCollinearSegments(CPathSegmentList* list);
bool HorizontalSegmentLess(const std::shared_ptr<CPathSegment>& a, const std::shared_ptr<CPathSegment>& b);
bool VerticalSegmentLess(const std::shared_ptr<CPathSegment>& a, const std::shared_ptr<CPathSegment>& b);

// True when the element outlines a box at least `minSize` across: a
// platform rectangle at once; otherwise from its merged runs.
bool ExtractRulingLines(const CPathElement& element, float minSize);
