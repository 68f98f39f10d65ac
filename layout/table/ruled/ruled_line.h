#pragma once

// CRuledLine: a ruling candidate of the ruled-box search: a straight path,
// or a rectangle path at most 1.0 thick, with the path elements that drew
// it. Shared by the ruling lists, the pairs and the boxes closed by four
// rulings.

#include <memory>
#include <vector>

#include "layout/model/path_element.h"
#include "platform/pdf/base/pdfium_rect.h"

struct CRuledLine {
  // True when the extent is wider than high; a square ruling is vertical.
  bool horizontal = false;
  // The extent; after merging, the union of the merged rulings' extents.
  CPdfiumRect rect;
  // The drawing path elements: one when made, more after merging.
  std::vector<std::shared_ptr<CPathElement>> sources;
};

using CRuledLineList = std::vector<std::shared_ptr<CRuledLine>>;
