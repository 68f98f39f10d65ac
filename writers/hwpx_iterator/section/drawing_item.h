#pragma once

// Vector drawings: a path item becomes an hp:polygon when all its segments
// are straight, else an hp:curve whose Bézier segments are flattened into
// short CURVE segments; stroke, dash and fill are carried over, and a path
// with text gets a text frame holding it.

#include <memory>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_path.h"
#include "writers/hwpx_iterator/section/section_builder.h"

namespace hwpx_iterator {

class CHwpxDrawingObject;

// Segments one drawing writes at most; further ones are left out.
inline constexpr size_t kMaxDrawingSegments = 200000;
// Flattening nodes one Bézier segment gives at most.
inline constexpr size_t kMaxBezierNodes = 4096;

struct HwpxFlatteningNode {
  PagePoint start;
  PagePoint mid;
  PagePoint end;
};

// Appends the nodes of the cubic `b` (P0, P1, P2, P3), subdivided until
// each half's inner control points lie within 1/40 of the chord S-E on its
// dominant axis, or depth 41. Halves with points that are not numbers
// count as flat; past `budget` nodes every half does.
void FlattenBezier(std::vector<HwpxFlatteningNode>* list, const PagePoint b[4], PagePoint s, PagePoint e, int depth,
                   size_t budget = kMaxBezierNodes);
// Dash index to line kind code: 0 SOLID, 1 LONG_DASH, 2 DOT, 3 DASH_DOT,
// 4 DASH_DOT_DOT, 5 NONE, 6 SLIM_THICK_SLIM; others NONE.
uint32_t DashLineKind(int32_t dashIndex);
void ApplyStrokeAndFill(CHwpxDrawingObject* object, const CIteratorPathStyle& style);
// The drawing of the context's current path item; null for other items and
// for paths without straight or Bézier segments.
std::shared_ptr<CHwpxDrawingObject> AddDrawingItem(CHwpxSectionBuilder& builder, const CHwpxBuildContext& context,
                                                   CHwpxPageState& page);

}  // namespace hwpx_iterator
