#pragma once

// CHwpxDrawingObject: a shape object with an outline (hp:lineShape), a fill
// (hc:fillBrush), a shadow (hp:shadow) and an optional text frame; the
// base of curves, rectangles and polygons.

#include <cstdint>
#include <memory>

#include "writers/hwpx_iterator/section/shape_object.h"

namespace hwpx_iterator {

class CHwpxDrawText;

// The property word: bits 0-5 line kind, 6-9 end cap, 10-15 head arrow
// style, 16-21 tail arrow style, 22-25 head arrow size, 26-29 tail arrow
// size, bit 30 head filled, bit 31 tail filled. A colour with every bit set
// is no colour. Outline style 0 "NORMAL", 1 "OUTER", 2 "INNER".
struct HwpxLineInfo {
  uint32_t color = 0;
  uint32_t width = 0;
  uint32_t properties = 0;
  uint8_t outlineStyle = 0;
  uint8_t alpha = 0;
};

struct HwpxShadowInfo {
  uint32_t color = 0;
  uint32_t offsetX = 0;
  uint32_t offsetY = 0;
  uint8_t alpha = 0;
};

class CHwpxDrawingObject : public CHwpxShapeObject {
 public:
  CHwpxDrawingObject(std::string tag, int32_t id) : CHwpxShapeObject(std::move(tag), id) {}

  void SetLineShape(const HwpxLineInfo& info);
  // Puts `brush` into the object's hc:fillBrush (one of each).
  void SetShapeFillBrush(std::shared_ptr<CHwpxNode> brush);
  void SetShapeShadow(const HwpxShadowInfo& info);
  void SetDrawText(std::shared_ptr<CHwpxDrawText> drawText);

  // The defaults every new curve, rectangle and polygon gets, with its
  // shape comment.
  void InitDefaults(const std::wstring& comment);
};

}  // namespace hwpx_iterator
