#pragma once

// CLineSegment: one straight path segment, classified as slanted,
// vertical, horizontal or too short, with its ends ordered along its axis;
// and ClassifyExtent, the thin-or-box test of an extent.

#include <cstdint>

#include "layout/table/grid/grid_tolerances.h"
#include "platform/pdf/base/pdfium_point.h"

enum class ExtentClass : uint8_t {
  kExtentBox = 0,
  kExtentHorizontal = 1,
  kExtentVertical = 2,
};

// The class of the extent between `a` and `b`: a box when both sides are
// wider than `tolerance`, thin along the wider side otherwise (a tie, as
// for a single point, is vertical). Callers pass a rectangle's (left, top)
// and (right, bottom).
ExtentClass ClassifyExtent(const CPdfiumPoint& a, const CPdfiumPoint& b, float tolerance);

struct CLineSegment {
  enum Kind : uint8_t {
    kSlanted = 0,
    kVertical = 1,
    kHorizontal = 2,
    kShort = 3,
  };

  CLineSegment() = default;
  // Classifies the segment from `p1` to `p2` by the thin tolerance and the
  // shortest line length: horizontal and vertical segments get their ends
  // in ascending order along their axis; one no longer than the shortest
  // line is short; one wider than the thin tolerance both ways is slanted.
  CLineSegment(const CPdfiumPoint& p1, const CPdfiumPoint& p2, uint32_t segmentId, float half,
               const CGridTolerances& tolerances);

  uint32_t id = 0;
  float halfWidth = 0.0f;
  Kind kind = kSlanted;
  CPdfiumPoint start;
  CPdfiumPoint end;
};
