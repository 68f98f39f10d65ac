/*
 * Converts a page rectangle and its transform into the placement children of a picture or a
 * drawing. Both paths turn the rectangle into HWPUNIT once and share the helpers for position,
 * size and angle; they differ in what they store as offset and current size.
 */
#include "writers/hwpx_iterator/section/shape_placement.h"

#include <cmath>

#include "writers/hwpx_iterator/section/picture.h"
#include "writers/hwpx_iterator/section/section_builder.h"

namespace hwpx_iterator {
namespace {

// The reference and alignment indices stay at 0, so the offsets count from the top left of the
// paper.
HwpxPosInfo PaperPosition(int32_t x, int32_t y) {
  HwpxPosInfo pos;
  pos.vertOffset = y;
  pos.horzOffset = x;
  return pos;
}

HwpxSzInfo AbsoluteSize(int32_t w, int32_t h) {
  HwpxSzInfo sz;
  sz.width = static_cast<uint32_t>(w);
  sz.height = static_cast<uint32_t>(h);
  sz.protect = false;
  return sz;
}

}  // namespace

int32_t RotationDegrees(const PageMatrix& m) {
  // Rounding comes before fmod so that 359.7 becomes 360 and then 0, not 360.
  double degrees = std::round(static_cast<double>(GetRotationAngle(m)) * 180.0 / 3.14159265358979323846);
  // Must precede the cast, since converting NaN or an infinity to an integer is undefined.
  if (!std::isfinite(degrees)) return 0;
  return static_cast<int32_t>(std::fmod(degrees, 360.0));
}

void PlacePicture(CHwpxPicture& picture, const PageRect& rect, const PageMatrix& transform) {
  int32_t w = ToHwpUnit(rect.width), h = ToHwpUnit(rect.height);
  int32_t x = ToHwpUnit(rect.x), y = ToHwpUnit(rect.y);
  picture.SetPos(PaperPosition(x, y));
  picture.SetOffset(0, 0);
  picture.SetCurSz(0, 0);
  picture.SetSz(AbsoluteSize(w, h));
  picture.SetOrgSz(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  picture.SetRotationInfo(RotationDegrees(transform), w / 2, h / 2, false, true);
  // The corners run from the origin along the width, then the height, and back, in the picture's
  // own coordinates.
  picture.AddImgRect({0, 0}, {w, 0}, {w, h}, {0, h});
  const int32_t clip[4] = {0, 0, w, h};
  picture.AddImgClip(clip);
  picture.SetShapeComment(L"This is Picture.");
}

void PlaceDrawing(CHwpxShapeObject& drawing, const PageRect& rect, const PageMatrix& transform) {
  int32_t w = ToHwpUnit(rect.width), h = ToHwpUnit(rect.height);
  int32_t x = ToHwpUnit(rect.x), y = ToHwpUnit(rect.y);
  drawing.SetPos(PaperPosition(x, y));
  drawing.SetOffset(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  drawing.SetOrgSz(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  drawing.SetCurSz(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  // The centre is relative to the drawing's own box, not the page; a width of 101 gives 50.
  drawing.SetRotationInfo(RotationDegrees(transform), w / 2, h / 2, false, true);
  drawing.SetSz(AbsoluteSize(w, h));
  drawing.SetNumberingType(1);
}

}  // namespace hwpx_iterator
