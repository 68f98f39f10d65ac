#pragma once

// Rectangle helpers of the page stages and the writers.

#include "platform/pdf/base/pdfium_rect.h"

// True when the area of the intersection of `a` and `b` divided by the
// area of `a` is strictly greater than `threshold`; false when `a` has no
// area.
bool RectOverlapRatioExceeds(const CPdfiumRect& a, const CPdfiumRect& b, float threshold);
