/*
 * Turns a laid-out vector path into a free-form shape on a writer's target, once for page boxes
 * and once for anchored sheet drawings. Both variants check their inputs first, so a refused path
 * leaves the target untouched; then they set the bounds, clear the target's outline and let
 * WalkShape feed it moves, lines and curves measured from the shape's device rectangle. The line
 * width comes from StrokeWidth, while colours, opacity, dashes and cap follow from the path
 * object's own state. The page variant ends with Commit; the sheet variant calls EndPath after the
 * outline and has no commit of its own.
 */
#include "layout/export/shape_export.h"

#include <cmath>
#include <string>
#include <vector>

#include "layout/export/export_box.h"
#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/graphic_targets.h"
#include "layout/export/sheet_targets.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/path_walk.h"
#include "layout/table/sheet/sheet_grid.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// A missing colour, or one ColorToRgb cannot convert, does not count as white, so DropsAsFirstItem
// keeps a shape with such a fill.
bool IsWhite(const CPdfiumColor* color) {
  uint8_t r, g, b;
  return color && ColorToRgb(*color, &r, &g, &b) && r == 255 && g == 255 && b == 255;
}

// The direction of a path whose points all lie on one straight line (a
// line segment, or a line drawn in pieces); false for any other path.
bool StraightDirection(const CPdfiumPathData& data, float* dx, float* dy) {
  const std::vector<CPdfiumPathPoint>& points = data.GetPoints();
  if (points.size() < 2) return false;
  const CPdfiumPathPoint& start = points.front();
  float ux = 0, uy = 0;
  for (const CPdfiumPathPoint& point : points) {
    const float px = point.x - start.x, py = point.y - start.y;
    // The first point that differs from the start fixes the direction; repeats of the start before
    // it are skipped. Later points are tested by cross product: with direction (100, 0), the point
    // (50, 0.04) gives 4 against a limit of 5 and passes, while (50, 0.06) gives 6 and fails.
    if (ux == 0 && uy == 0) {
      ux = px;
      uy = py;
      continue;
    }
    // Off the line by more than a thousandth of the distance: not straight.
    if (std::fabs(px * uy - py * ux) > 1e-3f * std::hypot(ux, uy) * std::hypot(px, py)) return false;
  }
  // Still zero when all points coincide: a dot has no direction, and StrokeWidth then uses the
  // mean scale.
  if (ux == 0 && uy == 0) return false;
  *dx = ux;
  *dy = uy;
  return true;
}

}  // namespace

// The stroke width in device space: the line width times the scale of the
// path matrix followed by the element matrix across the line. The pen
// becomes an ellipse under a matrix that scales x and y apart, so a
// straight line's stroke is the width times |det| over the length its
// direction takes; other paths take the mean of the two axis scales.
float StrokeWidth(const CPathElement& element, const CPdfiumPathObject& path) {
  const CPdfiumMatrix matrix = path.matrix * element.GetMatrix();
  const float width = path.graphState.GetLineWidth();
  float dx = 0, dy = 0;
  if (const CPdfiumPathData* data = path.path.GetObject(); data && StraightDirection(*data, &dx, &dy)) {
    // The length of (dx, dy) cancels out, so any point along the line serves as direction. With
    // width 2 and a matrix scaling x by 3, a horizontal (10, 0) gives 2 * 3 * 10 / 30 = 2, as only
    // the y scale thickens it; a vertical (0, 10) gives 2 * 3 * 10 / 10 = 6.
    const float length = std::hypot(matrix.a * dx + matrix.c * dy, matrix.b * dx + matrix.d * dy);
    const float determinant = std::fabs(matrix.a * matrix.d - matrix.b * matrix.c);
    // A matrix that flattens the line to a point makes the length 0; the test avoids that division
    // and leaves the case to the mean scale below.
    if (length > 0 && std::isfinite(determinant)) return width * determinant * std::hypot(dx, dy) / length;
  }
  return matrix.TransformDistance(width);
}

namespace {

// The fill alpha 0..255 of the general state (255 without one).
int32_t FillAlphaByte(const CPdfiumPathObject& path) {
  return path.generalState.HasRef() ? static_cast<int32_t>(AlphaToByte(path.generalState.GetFillAlpha())) : 255;
}

// Decides the opacity, not the colour: SetShapeColors may still hand over a fill colour when this
// is false, but with opacity 0 beside it.
bool HasFill(const CPdfiumPathObject& path) {
  const CPdfiumColor* fill = path.colorState.GetFillColor();
  return path.fillMode != PdfiumFillMode::kNone && fill && ColorHasValue(*fill);
}

// Dash style and line cap, when the path has a graph state.
template <typename Target>
void SetLineStyle(Target& target, const CPdfiumPathObject& path) {
  // Without a graph state neither dashes nor cap are set, so the target keeps what it has.
  if (!path.graphState.HasRef()) return;
  const auto& dashes = path.graphState.GetDashArray();
  target.SetDashStyle(static_cast<int32_t>(ClassifyDashPattern(dashes.data(), dashes.size())));
  switch (path.graphState.GetLineCap()) {
    case PdfiumLineCap::kButt:
      target.SetLineCap(2);
      break;
    case PdfiumLineCap::kRound:
      target.SetLineCap(0);
      break;
    case PdfiumLineCap::kSquare:
      target.SetLineCap(1);
      break;
  }
}

// Walks the path in units from the rectangle's upper-left corner.
template <typename Target, typename Units>
void WalkShape(Target& target, const CPathElement& element, const CPdfiumMatrix& pageToDevice,
               const CPdfiumRect& rect, Units units) {
  auto x = [&](float v) { return units(v - rect.left); };
  // On the device page y grows downwards and the rectangle's bottom holds the upper edge, so
  // subtracting it makes the shape's top 0.
  auto y = [&](float v) { return units(v - rect.bottom); };
  WalkPathElement(
      element, [&](float px, float py) { target.MoveTo(x(px), y(py)); },
      [&](float px, float py) { target.LineTo(x(px), y(py)); },
      [&](float x1, float y1, float x2, float y2, float x3, float y3) {
        target.CurveTo(x(x1), y(y1), x(x2), y(y2), x(x3), y(y3));
      },
      [&] { target.ClosePath(); }, pageToDevice);
}

// Drops an item without a path object, and a white-filled one whose outline is absent or white
// too. A white box with a black outline stays, and so does one whose stroke is on but has no
// colour value.
bool DropsAsFirstItem(const CPathElement& element) {
  const CPdfiumPathObject* path = element.GetPathObject();
  if (!path) return true;
  if (!IsWhite(path->colorState.GetFillColor())) return false;
  if (!path->stroke) return true;
  const CPdfiumColor* stroke = path->colorState.GetStrokeColor();
  return stroke && ColorHasValue(*stroke) && IsWhite(stroke);
}

// Without a colour state the stroke is black and the fill fully transparent. Otherwise an
// unstroked path gives its line the fill colour, which goes with the zero line width
// ExportPathShape sets for it.
void SetShapeColors(IShapeTarget& target, ILayoutTarget& layout, const CPdfiumPathObject& path) {
  const CPdfiumColor* fill = path.colorState.GetFillColor();
  const CPdfiumColor* stroke = path.colorState.GetStrokeColor();
  uint8_t r = 0, g = 0, b = 0;
  if (!path.colorState.HasRef()) {
    if (path.stroke) target.SetLineColor(0, 0, 0);
    target.SetFillOpacity(0);
    return;
  }
  if (!path.stroke) {
    if (fill && ColorToRgb(*fill, &r, &g, &b)) target.SetLineColor(r, g, b);
  } else {
    r = g = b = 0;
    // A stroke that is drawn but has no usable colour falls back to black, so r, g and b are
    // cleared again after a failed conversion.
    if (!stroke || !ColorHasValue(*stroke) || !ColorToRgb(*stroke, &r, &g, &b)) r = g = b = 0;
    target.SetLineColor(r, g, b);
  }
  if (fill && ColorToRgb(*fill, &r, &g, &b)) target.SetFillColor(r, g, b);
  target.SetFillOpacity(HasFill(path) ? layout.ColorComponent(FillAlphaByte(path)) : 0);
}

}  // namespace

bool ExportPathShape(const CExportContext& context, const CShapeExportJob& job, const CExportBox& box) {
  if (!context.page || !context.target) return false;
  if (!box.source || box.source->GetKind() != LayoutItemKind::kPath) return false;
  const auto& element = static_cast<const CPathElement&>(*box.source);
  if (job.first && DropsAsFirstItem(element)) return false;
  if (!job.target) return false;
  IShapeTarget& target = *job.target;
  ILayoutTarget& layout = *context.target;
  const CPdfiumRect& rect = box.deviceRect;
  // The bounds and the outline use the same rectangle and the same unit conversion, so the points
  // fit the bounds; change them together.
  target.SetBounds(ToLayoutRect(layout, rect));
  target.SetZOrder(box.zOrder);
  target.ClearPath();
  WalkShape(target, element, context.page->GetPageToDevice(), rect,
            [&](float v) { return layout.PointsToUnits(v); });
  if (const CPdfiumPathObject* path = element.GetPathObject()) {
    if (!path->stroke) {
      // Width 0 is what an unstroked path gets. A stroked path whose width works out at 0 is not
      // given it, and the target's present width stands.
      target.SetLineWidth(0.0f);
    } else if (const float width = StrokeWidth(element, *path); width != 0.0f) {
      target.SetLineWidth(width);
    }
    SetShapeColors(target, layout, *path);
    SetLineStyle(target, *path);
  }
  target.Commit();
  return true;
}

bool ExportSheetPathShape(const CExportContext& context, const CSheetShapeExportJob& job, const CSheetAnchor& record,
                          uint64_t number) {
  if (!record.object || record.object->GetKind() != LayoutItemKind::kPath) return false;
  const CLayoutPage* page = context.page;
  IWorkbookTarget* workbook = context.workbook;
  if (!page || !workbook || !job.target) return false;
  const auto& element = static_cast<const CPathElement&>(*record.object);
  ISheetShapeTarget& target = *job.target;
  // Bounds, anchor offsets and outline points all go through this one conversion to the workbook's
  // drawing units; only the line width is passed on unconverted.
  auto du = [&](float v) { return workbook->PointsToDrawingUnits(v); };
  const CPdfiumRect rect = page->PageToDeviceRect(element.rect);
  target.SetBounds({du(rect.left), du(rect.bottom), du(rect.right), du(rect.top)});
  target.SetAnchor(record.row, record.column, du(record.offsetX), du(record.offsetY));
  target.SetName(L"path" + std::to_wstring(number));
  target.SetId(number);
  target.ClearPath();
  WalkShape(target, element, page->GetPageToDevice(), rect, du);
  target.EndPath();
  const CPdfiumPathObject* path = element.GetPathObject();
  // An element without a path object still counts as exported, but gets no width, colours or line
  // style here.
  if (!path) return true;
  target.SetLineWidth(path->stroke ? StrokeWidth(element, *path) : 0.0f);
  const CPdfiumColor* fill = path->colorState.GetFillColor();
  const CPdfiumColor* stroke = path->colorState.GetStrokeColor();
  uint8_t r = 0, g = 0, b = 0;
  if (path->colorState.HasRef() && stroke && ColorHasValue(*stroke)) {
    // An unstroked path takes its fill colour for the line when it has one. This is reached only
    // with a stroke colour that has a value; otherwise the line stays black.
    const CPdfiumColor* line = !path->stroke && fill && ColorHasValue(*fill) ? fill : stroke;
    if (!ColorToRgb(*line, &r, &g, &b)) r = g = b = 0;
  }
  target.SetLineColor(r, g, b);
  if (fill && ColorToRgb(*fill, &r, &g, &b)) target.SetFillColor(r, g, b);
  uint32_t opacity = 0;
  // Spreads the alpha byte over 16 bits, 0 giving 0 and 255 giving 65535; an unfilled path keeps
  // opacity 0.
  if (HasFill(*path)) opacity = static_cast<uint32_t>(FillAlphaByte(*path) / 255.0 * 65535.0) & 0xFFFF;
  target.SetFillOpacity(opacity);
  SetLineStyle(target, *path);
  return true;
}
