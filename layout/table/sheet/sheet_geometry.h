#pragma once

// Rectangle relations of the sheet grid builder.

#include "layout/extract/rect_math.h"
#include "platform/pdf/base/pdfium_rect.h"

class CTableGrid;

// The table's outer rectangle in page space: first to last column edge,
// first to last row edge of its page grid; all zero with fewer than two
// edges in a direction or without a grid.
CPdfiumRect TableOuterRect(const CTableGrid* table);
