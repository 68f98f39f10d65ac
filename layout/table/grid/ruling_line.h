#pragma once

// CRulingLine: one horizontal or vertical ruling of the grid analysis, in
// the analysis space (page space mapped by the analyser's matrix), and
// CRulingSource, the page object it was drawn by. The merge rule and the
// order of the ruling lists live here too.

#include <cstdint>

#include "layout/table/grid/grid_tolerances.h"
#include "platform/pdf/page/pdfium_page_objects.h"

struct CRulingLine {
  // Ruling id; -1 until the store gives one.
  int32_t id = -1;
  // Half the line's thickness; 0 for a hairline.
  float halfWidth = 0.0f;
  // Lower and upper end along the line (x of a horizontal ruling, y of a
  // vertical one); start is never above end when a maker builds it.
  float start = 0.0f;
  float end = 0.0f;
  // The place across: y of a horizontal ruling, x of a vertical one.
  float position = 0.0f;

  // True when all four numbers are finite.
  bool IsFinite() const;
  bool operator==(const CRulingLine& other) const = default;
};

// Where a ruling came from: the list position of the page object that
// drew it (null for box edges and seams) and the index of the walk layer
// it was met under.
struct CRulingSource {
  PdfiumObjectPosition position = nullptr;
  uint32_t layerIndex = 0;
  bool operator==(const CRulingSource& other) const = default;
};

// Merges `other` into `into` when the two lie on one line (across within
// their half widths plus the spread tolerance, along with a gap of at most
// the horizontal gap) and their bands fit together; true when `into` has
// absorbed `other`, false (and `into` unchanged) otherwise.
bool MergeHorizontalRuling(CRulingLine& into, const CRulingLine& other, const CGridTolerances& tolerances);
// The same for vertical rulings, with the vertical gap.
bool MergeVerticalRuling(CRulingLine& into, const CRulingLine& other, const CGridTolerances& tolerances);

// The order of both ruling lists: rulings near each other across (within
// their half widths plus the spread tolerance) order by start, others by
// position. The relation is not transitive; lists are kept in it by
// bisection and local merging only.
bool RulingOrderLess(const CRulingLine& a, const CRulingLine& b, const CGridTolerances& tolerances);
