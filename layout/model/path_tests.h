#pragma once

// Tests on path elements that the writers and the table stages use to
// turn a page path into a line, a box or a styled shape.

#include <cstddef>
#include <cstdint>

class CPathElement;

// Line styles of the writers' shapes.
enum class LineDashStyle : int32_t {
  kSolid = 0,
  kDash = 1,
  kDot = 2,
  kDashDot = 3,
  kDashDotDot = 4,
};

// The line style of a dash array of `count` entries:
// - 1 entry: 0 when |a0| < 0.0000005, 2 when a0 < 2, 3 when a0 < 8, else 4;
// - 2 entries: 2 when both are at most 3, else 1;
// - 3 or 4 entries: 2 when a0 and a2 are at most 3, else 3;
// - 5 or 6 entries: 2 when a0, a2 and a4 are at most 3, else 4;
// - none or more than 6 (or a null array): 0.
LineDashStyle ClassifyDashPattern(const float* dashes, size_t count);

// True when the element's path has exactly two points and the second
// one's type has the line bit (2): a move and a line, or two moves.
bool IsLineSegmentPath(const CPathElement& element);

// True when the element's path is a rectangle in the platform's sense
// (CPdfiumPathData::IsRect, compared exactly in the path's own space).
bool IsRectanglePath(const CPathElement& element);
