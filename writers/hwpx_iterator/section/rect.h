#pragma once

// CHwpxRect: hp:rect, a rectangle given by its four corners hc:pt0..hc:pt3.

#include <memory>

#include "writers/hwpx_iterator/section/drawing_object.h"

namespace hwpx_iterator {

class CHwpxRect : public CHwpxDrawingObject {
 public:
  explicit CHwpxRect(int32_t id) : CHwpxDrawingObject("hp:rect", id) {}
  void SetRectCorners(const HwpxPoint& p0, const HwpxPoint& p1, const HwpxPoint& p2, const HwpxPoint& p3);
  // Corners (left, top), (right, top), (right, bottom), (left, bottom).
  void SetRectBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
};

// A rectangle with the drawing-object defaults, "This is Rectangles.",
// corners at (0, 0) and ratio 0.
std::shared_ptr<CHwpxRect> CreateRect(int32_t id);

}  // namespace hwpx_iterator
