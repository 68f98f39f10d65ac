/*
 * Turns a path into the records that the freeform and line writers take: geometry in device
 * points, colours, stroke width and dash style. BuildFreeShapeElement follows the whole path as
 * segments, while BuildLineElement keeps its first two points. Both draw on the same colour, width
 * and dash helpers, so a stroke reads the same in either record. WriteLineShapeText goes from path
 * to finished shape text in one call.
 */
#include "writers/web/rtf/rtf_path_records.h"

#include <cmath>
#include <vector>

#include "layout/export/shape_export.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/path_walk.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "writers/web/rtf/limits.h"
#include "writers/web/rtf/rtf_line_shape.h"
#include "writers/web/rtf/rtf_units.h"

namespace {

// A colour without an RGB value becomes black.
uint32_t Bgr(uint32_t cached) { return cached == CPdfiumColor::kNoRGB ? 0 : cached & 0xFFFFFF; }

// The stroke's width on the page in whole points: the line width as the
// path's and its element's matrices scale it (a width of 100 under a
// matrix of a hundredth is a point, not a stroke wider than the page).
int32_t WholeWidth(const CPathElement& path) {
  const CPdfiumPathObject* object = path.GetPathObject();
  if (!object || !object->graphState.HasRef()) return 1;
  return static_cast<int32_t>(ClampRtfNumber(StrokeWidth(path, *object)));
}

int32_t DashStyle(const CPdfiumPathObject* object) {
  if (!object || !object->graphState.HasRef()) return 0;
  const std::vector<float>& dashes = object->graphState.GetDashArray();
  const auto style = static_cast<int32_t>(ClassifyDashPattern(dashes.data(), dashes.size()));
  // Classes 1 to 4 pass through; any other is written as 0, the style also used without a graphics
  // state.
  return style >= 1 && style <= 4 ? style : 0;
}

}  // namespace

void BuildFreeShapeElement(const CPathElement& path, const CLayoutPage& page, CRtfFreeShapeElement* shape) {
  RtfPoint current{0, 0};
  RtfPoint start{0, 0};
  auto add = [shape](const RtfPoint& from, const RtfPoint& to, std::vector<RtfPoint> controls) {
    // Past the limit further segments are dropped without a sign to the caller, so the figure
    // loses its tail while its box still spans the whole path.
    if (shape->segments.size() >= kMaxRtfFreeformSegments) return;
    shape->segments.push_back({from, to, std::move(controls)});
  };
  WalkPathElement(
      path,
      [&](float x, float y) { current = start = {x, y}; },
      [&](float x, float y) {
        add(current, {x, y}, {{0, 0}, {0, 0}});
        current = {x, y};
      },
      [&](float x1, float y1, float x2, float y2, float x3, float y3) {
        add(current, {x3, y3}, {{x1, y1}, {x2, y2}});
        current = {x3, y3};
      },
      [&]() {
        // A square drawn with three lines gets its fourth side here; one whose fourth line already
        // returned to the start gets no extra segment of no length.
        if (std::fabs(current.first - start.first) >= 5e-7f || std::fabs(current.second - start.second) >= 5e-7f)
          add(current, start, {{0, 0}, {0, 0}});
        // A line that follows the close without a new move starts from the subpath's start.
        current = start;
      },
      page.GetPageToDevice());
  const CPdfiumPathObject* object = path.GetPathObject();
  const CPdfiumRect box = page.PageToDeviceRect(path.rect);
  shape->x = box.left;
  shape->y = box.bottom;
  shape->width = box.right - box.left;
  shape->height = box.top - box.bottom;
  shape->fillColor = object ? Bgr(object->colorState.GetFillRGB()) : 0;
  shape->strokeColor = object ? Bgr(object->colorState.GetStrokeRGB()) : 0;
  shape->noFill = !object || object->fillMode == PdfiumFillMode::kNone ? 1.0f : 0.0f;
  // noFill doubles as the fill's transparency: an alpha of 0.25 gives 0.75. An alpha outside 0 to
  // 1 leaves the fill opaque.
  if (shape->noFill < 1.0f && object->generalState.HasRef()) {
    const float alpha = object->generalState.GetFillAlpha();
    if (alpha >= 0.0f && alpha < 1.0f) shape->noFill = 1.0f - alpha;
  }
  shape->evenOdd = object && object->fillMode == PdfiumFillMode::kEvenOdd;
  shape->noStroke = !object || !object->stroke ? 1.0f : 0.0f;
  shape->lineWidth = WholeWidth(path);
  shape->dashStyle = DashStyle(object);
  shape->order = static_cast<int64_t>(path.orderNumber);
}

// The end points are stored as given, so callers pass device points; `order` is left for them to
// set.
void FillLineElement(const CPathElement& path, CRtfLineElement* line, float x0, float y0, float x1, float y1) {
  const CPdfiumPathObject* object = path.GetPathObject();
  line->strokeColor = object ? Bgr(object->colorState.GetStrokeRGB()) : 0;
  line->lineWidth = WholeWidth(path);
  line->dashStyle = DashStyle(object);
  line->x0 = x0;
  line->y0 = y0;
  line->x1 = x1;
  line->y1 = y1;
}

void BuildLineElement(const CPathElement& path, const CLayoutPage& page, CRtfLineElement* line) {
  std::vector<RtfPoint> points;
  WalkPathPoints(
      path, [&points](float x, float y, uint8_t) { if (points.size() < 2) points.emplace_back(x, y); },
      page.GetPageToDevice());
  // A path with fewer than two points is filled up with 0,0, which keeps both reads below within
  // the vector.
  points.resize(2);
  FillLineElement(path, line, points[0].first, points[0].second, points[1].first, points[1].second);
}

std::string WriteLineShapeText(const CPathElement& path, const CLayoutPage& page, int64_t order, CRtfRandom& random) {
  CRtfLineElement line;
  BuildLineElement(path, page, &line);
  line.order = order;
  CRtfLineShape shape(random);
  shape.Build(&line);
  return shape.Text();
}
