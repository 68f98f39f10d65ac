#pragma once

// The area a freeform record fills, as closed polygons: its curves
// flattened finely enough for a 600 dpi print, and, for a nonzero fill,
// only the figures that bound the filled area, so that the polygons read
// with either fill rule fill the same area (Writer draws every metafile
// polygon set even-odd).

#include <cstdint>
#include <utility>
#include <vector>

#include "writers/web/rtf/rtf_elements.h"

// Flattened curves stay within this distance (points) of the curve.
inline constexpr double kRtfFillFlatness = 0.05;

// One closed figure for each subpath of `shape` (a segment that does not
// start where the one before it ended starts a subpath), each implicitly
// closed, in device points. False, with nothing kept, when a point is not
// finite or the figures would need more than kMaxRtfMetafilePoints points.
bool RtfFillFigures(const CRtfFreeShapeElement& shape, std::vector<std::vector<RtfPoint>>* figures);

using RtfGridPoint = std::pair<int32_t, int32_t>;

// Keeps of `polygons` (whole units, each implicitly closed, no repeated
// neighbours) those that bound the area their nonzero fill covers, without
// figures of no area: read even-odd or nonzero, the rest fill that area.
// False, the polygons left as they were, when an edge crosses or touches
// another (besides its neighbours at their shared corner), or when telling
// so takes more than kMaxRtfFillRuleSteps steps: the area has no such form.
bool RtfNonzeroBoundaries(std::vector<std::vector<RtfGridPoint>>* polygons);
