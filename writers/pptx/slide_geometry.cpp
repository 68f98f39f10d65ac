/*
 * Turns an item rectangle and its rotation into the offset and extent of a DrawingML transform,
 * and converts points and degrees to its units. Place does the arithmetic for both setters, which
 * differ only in writing the shape's own box or its child coordinate space.
 */
#include "writers/pptx/slide_geometry.h"

#include <cstdlib>

#include "layout/export/unit_rounding.h"
#include "writers/pptx/dml/transform.h"

namespace {

struct PlacedBox {
  int64_t x;
  int64_t y;
  int64_t cx;
  int64_t cy;
};

PlacedBox Place(const LayoutRect& rect, int32_t rotation) {
  // Widened before subtracting, so far-apart corners cannot overflow 32 bits.
  int64_t width = std::llabs(static_cast<int64_t>(rect.x2) - rect.x1);
  int64_t height = std::llabs(static_cast<int64_t>(rect.y2) - rect.y1);
  int32_t quarters = rotation / kQuarterTurn;
  // The division truncates, so 45 degrees counts as no quarter turn. For (0,0)-(100,40) turned
  // once, the offset becomes (30,-30) and the extent 40 x 100; the centre stays at (50,20).
  if (quarters % 2 == 0) return {rect.x1, rect.y1, width, height};
  float x = (static_cast<float>(static_cast<int64_t>(rect.x1) + rect.x2) - static_cast<float>(height)) * 0.5f;
  float y = (static_cast<float>(static_cast<int64_t>(rect.y1) + rect.y2) - static_cast<float>(width)) * 0.5f;
  return {RoundHalfAway(x), RoundHalfAway(y), height, width};
}

}  // namespace

void SetTransformFromRect(dml::CTransform2D* transform, const LayoutRect& rect, int32_t rotation) {
  if (!transform) return;
  PlacedBox box = Place(rect, rotation);
  transform->SetOffX(box.x);
  transform->SetOffY(box.y);
  transform->SetExtCx(box.cx);
  transform->SetExtCy(box.cy);
}

void SetChildTransformFromRect(dml::CTransform2D* transform, const LayoutRect& rect, int32_t rotation) {
  if (!transform) return;
  PlacedBox box = Place(rect, rotation);
  transform->SetChOffX(box.x);
  transform->SetChOffY(box.y);
  transform->SetChExtCx(box.cx);
  transform->SetChExtCy(box.cy);
}

int32_t PointsToEmu(float points) { return RoundHalfAway(points * kEmuPerPoint); }

// The second remainder brings negative input into range: -90 becomes 270, giving 16200000.
int32_t DegreesToAngle(int32_t degrees) { return ((degrees % 360) + 360) % 360 * kAnglePerDegree; }
