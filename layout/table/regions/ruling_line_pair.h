#pragma once

// CRulingLinePair: two parallel rulings facing each other (the upper and
// the lower of a horizontal pair, the left and the right of a vertical
// one) and their span: along the rulings the stretch both cover, across
// them from the outer edge of one to the outer edge of the other.

#include "layout/table/grid/ruling_line.h"
#include "platform/pdf/base/pdfium_rect.h"

struct CRulingLinePair {
  CRulingLine first;
  CRulingLine second;
  CPdfiumRect span;
};
