#pragma once

// The white picture the page renderers draw into: one pixel per point of a
// page-space box.

#include <memory>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/base/pdfium_rect.h"

// A white ARGB bitmap as wide and tall, in whole pixels, as `box` is in
// points. Null when the box is under one point on a side, a side or the
// pixel count is above the hidden-text bitmap limits, or memory runs out.
std::unique_ptr<CPdfiumBitmap> CreateBlankPageBitmap(const CPdfiumRect& box);
