#pragma once

// Cuts what lies strictly inside a rectangle out of stroked geometry. Lines
// are split at every crossing of the rectangle's border and lose the
// pieces whose middle lies inside; curves are split where their samples
// cross the border (refined to a tenth of the sampling step) and keep
// their outside pieces as curves. Points on the border count as outside,
// so lines along an edge stay. Closing points also close the figure with
// a line to its start, since the output carries no close flags.

#include "api/public/pdf_geometry.h"
#include "hostapi/redaction/path_point_list.h"

// Clears `out`, then writes the pieces of `in` outside `rect`.
void ClipStroke(const RedactionPointList& in, const PdfRect& rect, RedactionPointList* out);
