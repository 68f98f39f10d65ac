/*
 * Stateless helpers that turn device rectangles, angles and platform colours into the values a
 * writer takes.
 */
#include "layout/export/export_geometry.h"

#include "platform/pdf/page/pdfium_color.h"

LayoutRect ToLayoutRect(ILayoutTarget& target, const CPdfiumRect& device) {
  return {target.PointsToUnits(device.left), target.PointsToUnits(device.bottom), target.PointsToUnits(device.right),
          target.PointsToUnits(device.top)};
}

// In C++ the remainder keeps the sign of the dividend, so -90 stays -90 until 360 is added and
// gives 270; the outer remainder brings 360 + 90 back to 90.
int32_t ReduceRotation(int32_t degrees) { return (degrees % 360 + 360) % 360; }

bool ColorToRgb(const CPdfiumColor& color, uint8_t* red, uint8_t* green, uint8_t* blue) {
  if (!color.HasBuffer()) return false;
  const uint32_t value = color.GetRGBValue();
  // Both checks come before the first write, which leaves the caller's bytes as they were on
  // failure.
  if (value == CPdfiumColor::kNoRGB) return false;
  *red = static_cast<uint8_t>(value & 0xFF);
  *green = static_cast<uint8_t>((value >> 8) & 0xFF);
  *blue = static_cast<uint8_t>((value >> 16) & 0xFF);
  return true;
}

bool ColorHasValue(const CPdfiumColor& color) { return color.HasBuffer(); }

bool ColorHasValue(const std::optional<CPdfiumColor>& color) { return color && color->HasBuffer(); }

bool RectsShareArea(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect common = a;
  common.Intersect(b);
  return !common.IsEmpty();
}
