#pragma once

// Small conversions every exporter shares: device rectangles into writer
// rectangles, rotations reduced to 0..359, platform colours into bytes and
// order numbers into z-orders.

#include <cstdint>
#include <optional>

#include "layout/export/layout_target.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumColor;

// A device rectangle in writer units, each value through
// ILayoutTarget::PointsToUnits: x1 = left, y1 = bottom (the upper edge on
// the page image), x2 = right, y2 = top.
LayoutRect ToLayoutRect(ILayoutTarget& target, const CPdfiumRect& device);

// ((degrees mod 360) + 360) mod 360.
int32_t ReduceRotation(int32_t degrees);

// The low 32 bits of an order number as a z-order.
inline int32_t ZOrderOf(uint64_t orderNumber) { return static_cast<int32_t>(static_cast<uint32_t>(orderNumber)); }

// A colour's red, green and blue bytes (each component x 255, rounded);
// false, bytes untouched, for a colour without a space or without RGB.
bool ColorToRgb(const CPdfiumColor& color, uint8_t* red, uint8_t* green, uint8_t* blue);
// True for a colour with a space.
bool ColorHasValue(const CPdfiumColor& color);
bool ColorHasValue(const std::optional<CPdfiumColor>& color);

// Whether two rectangles share area (the platform's intersection is not
// empty).
bool RectsShareArea(const CPdfiumRect& a, const CPdfiumRect& b);
