/*
 * Turns a path item into a drawing object. AddDrawingItem first picks polygon or curve, then
 * converts the segments, applies the style, places the object and builds any text inside it.
 * Bézier segments pass through FlattenBezier, which halves them until they are nearly straight for
 * the size of the whole curve. Points are made relative to the item's corner before they are
 * converted to HWP units.
 */
#include "writers/hwpx_iterator/section/drawing_item.h"

#include <cmath>

#include "writers/hwpx_iterator/header/border_fill.h"
#include "writers/hwpx_iterator/iterator/page/iterator_path_segment.h"
#include "writers/hwpx_iterator/section/curve.h"
#include "writers/hwpx_iterator/section/draw_text.h"
#include "writers/hwpx_iterator/section/polygon.h"
#include "writers/hwpx_iterator/section/shape_placement.h"

namespace hwpx_iterator {
namespace {

constexpr float kFlatnessDivisor = 40.0f;

PagePoint Mid(PagePoint a, PagePoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

bool Finite(PagePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Whether the half with inner control points a, b is flat enough.
bool IsFlat(PagePoint a, PagePoint b, PagePoint tolerance) {
  if (!Finite(a) || !Finite(b)) return true;
  // Only the longer axis of the chord counts. For a chord from (0, 0) to (400, 100) the tolerance
  // is (10, 2.5), so the half is flat when its inner points differ by less than 10 in x; y is not
  // looked at.
  if (tolerance.x > tolerance.y) return tolerance.x > std::fabs(a.x - b.x);
  return tolerance.y > std::fabs(a.y - b.y);
}

enum class Mode { kNone, kPolygon, kCurve };

}  // namespace

void FlattenBezier(std::vector<HwpxFlatteningNode>* list, const PagePoint b[4], PagePoint s, PagePoint e, int depth,
                   size_t budget) {
  if (depth >= 41) return;
  // Splits the cubic at its middle by repeated midpoints: b[0], l1, l2, m is the left half and m,
  // r1, r2, b[3] the right, with m on the curve itself.
  PagePoint l1 = Mid(b[0], b[1]), h = Mid(b[1], b[2]), r2 = Mid(b[2], b[3]);
  PagePoint l2 = Mid(l1, h), r1 = Mid(h, r2), m = Mid(l2, r1);
  PagePoint tolerance = {std::fabs(e.x - s.x) / kFlatnessDivisor, std::fabs(e.y - s.y) / kFlatnessDivisor};
  // When start and end coincide the tolerance is zero and the strict comparison in IsFlat could
  // never succeed, so both halves are taken as they are.
  bool degenerate = tolerance.x > -0.000001f && tolerance.x < 0.000001f && tolerance.y > -0.000001f &&
                    tolerance.y < 0.000001f;
  bool spent = list->size() + 2 > budget;
  if (!degenerate && !spent && !IsFlat(l1, l2, tolerance)) {
    // s and e are handed down unchanged, which keeps the tolerance that of the whole curve at each
    // depth. Left goes before right, so nodes stay in drawing order.
    const PagePoint left[4] = {b[0], l1, l2, m};
    FlattenBezier(list, left, s, e, depth + 1, budget);
  } else {
    list->push_back({b[0], Mid(l1, l2), m});
  }
  // Worked out again because the left half may have used up the budget.
  spent = list->size() + 2 > budget;
  if (!degenerate && !spent && !IsFlat(r1, r2, tolerance)) {
    const PagePoint right[4] = {m, r1, r2, b[3]};
    FlattenBezier(list, right, s, e, depth + 1, budget);
  } else {
    list->push_back({m, Mid(r1, r2), b[3]});
  }
}

uint32_t DashLineKind(int32_t dashIndex) {
  static const uint32_t kKinds[] = {1, 6, 3, 4, 5, 0, 11};
  return dashIndex >= 0 && dashIndex < 7 ? kKinds[dashIndex] : 0;
}

void ApplyStrokeAndFill(CHwpxDrawingObject* object, const CIteratorPathStyle& style) {
  if (!object) return;
  HwpxLineInfo line;
  if (style.hasStroke) {
    double width = static_cast<double>(style.strokeWidth) > 2e7 ? 2e7 : static_cast<double>(style.strokeWidth);
    line.width = static_cast<uint32_t>(ToHwpUnit(static_cast<float>(width)));
    // The first component sits in the lowest byte: 255, 128, 0 gives 255 + 32768 = 33023, or
    // 0x0080FF.
    line.color = style.stroke[0] + style.stroke[1] * 256u + style.stroke[2] * 65536u;
    // 64 puts 1 into the end cap field, which starts at bit 6. Dash index 1 with cap flag 0 gives
    // 6 + 64 = 70, which SetLineShape splits back into kind 6 and cap 1.
    line.properties = DashLineKind(style.dashIndex) + (style.capFlag == 0 ? 64u : 0u);
  } else {
    line.properties = 64;
    line.color = 0xFFFFFFFFu;
  }
  object->SetLineShape(line);
  if (style.hasFill) {
    std::shared_ptr<CHwpxWinBrush> brush = CHwpxWinBrush::CreateWinBrush();
    HwpxColor color{style.fill[0], style.fill[1], style.fill[2]};
    brush->SetFaceColor(color);
    brush->SetHatchColor(color);
    object->SetShapeFillBrush(brush);
  }
}

std::shared_ptr<CHwpxDrawingObject> AddDrawingItem(CHwpxSectionBuilder& builder, const CHwpxBuildContext& context,
                                                   CHwpxPageState& page) {
  const CIteratorElement* item = context.current.get();
  if (!item || (item->GetKind() != kPageItemPath && item->GetKind() != kPageItemTextPath)) return nullptr;
  auto* path = dynamic_cast<const CIteratorPath*>(item);
  if (!path) return nullptr;
  PagePoint origin = {item->rect.x, item->rect.y};
  auto convert = [&](PagePoint p) { return HwpxPoint{ToHwpUnit(p.x - origin.x), ToHwpUnit(p.y - origin.y)}; };

  // Decided before anything is built, because a polygon takes only points: one Bézier segment
  // among lines makes the whole path a curve.
  bool uniform = true;
  for (const PageElementRef& segment : path->segments) {
    if (segment && path->segments[0] && segment->GetKind() != path->segments[0]->GetKind()) uniform = false;
  }
  Mode mode = Mode::kNone;
  std::shared_ptr<CHwpxDrawingObject> object;
  CHwpxCurve* curve = nullptr;
  CHwpxPolygon* polygon = nullptr;
  size_t written = 0;
  std::vector<HwpxFlatteningNode> nodes;
  for (const PageElementRef& segmentRef : path->segments) {
    if (written >= kMaxDrawingSegments) break;
    auto* segment = dynamic_cast<const CIteratorPathSegment*>(segmentRef.get());
    if (!segment) continue;
    if (segment->GetKind() == kPageItemBezierSegment) {
      if (mode == Mode::kPolygon) continue;
      if (mode == Mode::kNone) {
        auto made = CreateCurve(0);
        curve = made.get();
        object = std::move(made);
        mode = Mode::kCurve;
      }
      // The budget is compared with the whole list, so it must start empty for each Bézier
      // segment.
      nodes.clear();
      FlattenBezier(&nodes, segment->p.data(), segment->p[0], segment->p[3], 0);
      for (const HwpxFlatteningNode& node : nodes) {
        // A node becomes two segments that meet at its mid point, hence the count of 2.
        curve->AddCurveSegment(1, convert(node.start), convert(node.mid));
        curve->AddCurveSegment(1, convert(node.mid), convert(node.end));
        written += 2;
      }
    } else if (segment->GetKind() == kPageItemLineSegment) {
      HwpxPoint a = convert(segment->p[0]), b = convert(segment->p[3]);
      if (mode == Mode::kNone) {
        if (uniform) {
          auto made = CreateDefaultPolygon(0);
          polygon = made.get();
          object = std::move(made);
          mode = Mode::kPolygon;
        } else {
          auto made = CreateCurve(0);
          curve = made.get();
          object = std::move(made);
          mode = Mode::kCurve;
        }
      }
      if (mode == Mode::kPolygon) {
        polygon->AddPolygonPoint(a);
        polygon->AddPolygonPoint(b);
      } else {
        curve->AddCurveSegment(0, a, b);
      }
      ++written;
    }
  }
  if (!object) return nullptr;
  if (path->style) ApplyStrokeAndFill(object.get(), *path->style);
  PlaceDrawing(*object, item->rect, item->transform);
  if (item->GetKind() == kPageItemTextPath && !IsEmptyItem(path->text.get())) {
    std::shared_ptr<CHwpxDrawText> frame = CreateDrawText();
    // The text gets its own copy of the context, starting at the item's top left corner, and a
    // fresh builder state, so the layout around the box is neither continued nor changed.
    CHwpxBuildContext textContext = context;
    textContext.prevBottom = item->rect.y;
    textContext.prevRight = textContext.columnX = item->rect.x;
    textContext.inTextBox = true;
    HwpxBuilderState fresh;
    builder.BuildItem(path->text, fresh, *frame, textContext, page);
    object->SetDrawText(frame);
  }
  // Replaces the wrap value 1 that InitDefaults set.
  if (context.isLayer || context.pageRotated) object->SetTextWrap(2);
  object->SetZOrder(context.zOrderBase);
  return object;
}

}  // namespace hwpx_iterator
