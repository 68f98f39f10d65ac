#pragma once

// CGridTolerances: the tolerance set of one analysis run. The run owns its
// set and hands it to every step, so that analysers on different threads
// never see each other's values.

#include <cstdint>

#include "layout/table/grid/grid_flags.h"

struct CGridTolerances {
  // How far the edges of two adjacent boxes may differ and still count as
  // aligned; also the reach of a grid edge.
  float edgeTolerance = 3.0f;
  // Extra distance across two rulings, beyond their half widths, within
  // which they lie on one line.
  float spreadTolerance = 0.8f;
  // Largest gap along two horizontal (vertical) rulings that still merge.
  float horizontalGap = 3.0f;
  float verticalGap = 2.0f;
  // A rectangle side at or below it is thin; also the largest gap between
  // boxes that merge and the stroke width limit of kGridSkipThickStrokes.
  float thinTolerance = 3.0f;
  // Shortest ruling kept; thickness limit of thin images and fills.
  float minLineLength = 1.5f;

  // The set a run with `flags` uses: page-element mode widens the spread
  // (3.0) and the thin tolerance (5.0).
  static CGridTolerances ForFlags(uint32_t flags) {
    CGridTolerances set;
    if (flags & kGridPageElementMode) {
      set.spreadTolerance = 3.0f;
      set.thinTolerance = 5.0f;
    }
    return set;
  }
};
