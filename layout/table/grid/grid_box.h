#pragma once

// CGridBox: a box or mark the grid analysis keeps (a filled rectangle, a
// check-box sized square, a circle), in the analysis space.

#include <cstdint>

#include "platform/pdf/base/pdfium_rect.h"

struct CGridBox {
  CPdfiumRect rect;
  // Negative until the store gives one; shape tests answer 0.
  int32_t id = 0;
  bool operator==(const CGridBox& other) const = default;
};
