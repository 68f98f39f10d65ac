#pragma once

// The geometry and unit routines of the slide items: transforms from item
// rectangles (with the quarter-turn swap of rotated boxes), points to EMU
// and degrees to DrawingML angles.

#include <cstdint>

#include "layout/export/layout_target.h"

namespace dml {
class CTransform2D;
}

inline constexpr float kEmuPerPoint = 12700.0f;
// DrawingML angles are 60000ths of a degree; a quarter turn is 5400000.
inline constexpr int32_t kAnglePerDegree = 60000;
inline constexpr int32_t kQuarterTurn = 90 * kAnglePerDegree;

// "a:off" and "a:ext" of `transform` from `rect` (EMU) and `rotation`
// (60000ths of a degree): width |x2 - x1|, height |y2 - y1|; for an odd
// number of quarter turns the box is stored turned about its centre
// (width and height swapped, the offset moved to keep the centre).
// Nothing for a null transform.
void SetTransformFromRect(dml::CTransform2D* transform, const LayoutRect& rect, int32_t rotation);
// The same into "a:chOff" and "a:chExt".
void SetChildTransformFromRect(dml::CTransform2D* transform, const LayoutRect& rect, int32_t rotation);

// Points x 12700 in single precision, rounded half away from zero,
// saturating at the 32-bit range.
int32_t PointsToEmu(float points);
// Degrees (reduced to 0..359) x 60000.
int32_t DegreesToAngle(int32_t degrees);
