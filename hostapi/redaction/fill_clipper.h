#pragma once

// Removes a rectangle from the region of a filled path (or clip path) with
// the polygon library: the path is flattened into polygons (curves sampled
// along their control polygon), turned into integers in hundredths of a
// unit, and the rectangle subtracted. The result is a list of closed
// polygons (first point 6, the others 2), filled by either rule.

#include "api/public/pdf_geometry.h"
#include "hostapi/redaction/path_point_list.h"

// Clears `out`, then writes the region of `in` (nonzero winding when
// `nonzero`, else even-odd) minus `rect`. A path whose first point is no
// move-to has no region; closing line-to points count as corners. False
// when the polygon library fails or the coordinates are beyond its range:
// `out` then stays empty, so the region is gone.
bool ClipFill(const RedactionPointList& in, const PdfRect& rect, bool nonzero, RedactionPointList* out);
