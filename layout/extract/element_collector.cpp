/*
 * Decides for each page object whether it becomes a path element, a raster element or nothing, and
 * gives it a place in the page's lists. A path with a clip is flattened and scanned against the
 * clip region first; the result sends it to AddPathElement, AddSimplifiedPath or a raster
 * rectangle, or drops it. Images and shadings go straight to the raster list. AppendGraphic and
 * AppendPath end these routes and draw on one order counter, so numbers compare across both lists.
 * One budget of curve edges is shared by the paths and clips the collector flattens, so earlier
 * objects leave less for later ones.
 */
#include "layout/extract/element_collector.h"

#include <algorithm>
#include <cmath>

#include "layout/extract/flat_path.h"
#include "layout/extract/geom_path.h"
#include "layout/extract/limits.h"
#include "layout/extract/rect_math.h"
#include "layout/extract/shading_extent.h"
#include "layout/model/image_element.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"

namespace {

// Flatness values at or below this count as unset.
constexpr float kMinFlatness = 0.0000005f;
// A clipped span that loses this much on either side is partly visible.
constexpr float kVisibleLoss = 0.25f;
// Visible areas under this size across become lines, both ways nothing.
constexpr float kMinVisibleExtent = 1.0f;

bool IsPatternFill(const CPdfiumPageObject& object) {
  const CPdfiumColor* fill = object.colorState.GetFillColor();
  return fill && fill->IsPattern();
}

bool HasSoftMask(const CPdfiumPageObject& object) { return object.generalState.GetSoftMask() != nullptr; }

CPdfiumRect OuterRect(const CPdfiumRect& rect) {
  const CPdfiumIntRect outer = rect.GetOuterRect();
  return CPdfiumRect::FromLRBT(static_cast<float>(outer.left), static_cast<float>(outer.right),
                               static_cast<float>(outer.bottom), static_cast<float>(outer.top));
}

CPdfiumRect Normalized(CPdfiumRect rect) {
  rect.Normalize();
  return rect;
}

// A line width of the path's own space as wide as it draws on the page.
float PageLineWidth(const CPdfiumMatrix& own, float width) {
  // (a + c, b + d) is where the matrix takes the vector (1, 1), translation aside; its length over
  // the square root of 2 is the scale. A uniform scale of 2 gives sqrt((4 + 4) * 0.5) = 2, and
  // scales of 3 and 4 give about 3.54.
  return std::sqrt(((own.a + own.c) * (own.a + own.c) + (own.b + own.d) * (own.b + own.d)) * 0.5f) * width;
}

}  // namespace

float ObjectFlatness(const CPdfiumPageObject& object) {
  if (!object.generalState.HasRef()) return 1.0f;
  const float flatness = object.generalState.GetFlatness();
  return flatness > 0 && std::fabs(flatness) > kMinFlatness ? flatness : 1.0f;
}

CElementCollector::CElementCollector(CLayoutPage* page, const CPdfiumMatrix& pageMatrix, uint64_t* orderCounter,
                                     float left, float top, float right, float bottom)
    : page_(page),
      pageMatrix_(pageMatrix),
      orderCounter_(orderCounter),
      corner1_(pageMatrix.Transform({left, top})),
      corner2_(pageMatrix.Transform({right, bottom})),
      curveEdgesLeft_(extract_limits::kMaxPageCurveEdges) {}

void CElementCollector::AppendGraphic(std::shared_ptr<CPageElement> element) {
  if (!page_ || !element) return;
  page_->pictureElements.push_back(element);
  // The counter is raised before it is read, so a counter at 7 numbers this element 8. Without a
  // counter, elements get 0.
  element->orderNumber = orderCounter_ ? ++*orderCounter_ : 0;
}

void CElementCollector::AppendPath(std::shared_ptr<CPathElement> element) {
  if (!page_ || !element) return;
  page_->pathElements.push_back(element);
  element->orderNumber = orderCounter_ ? ++*orderCounter_ : 0;
  element->overlay = overlay_;
}

std::shared_ptr<CImageElement> CElementCollector::AddImageObject(CPdfiumImageObject* image,
                                                                 const CPdfiumMatrix& matrix) {
  if (!image) return nullptr;
  auto element = std::make_shared<CImageElement>(image);
  // A matrix that mirrors an axis can swap the box's edges, so the rectangle is normalized before
  // it is stored.
  element->rect = Normalized(matrix.TransformRect(image->GetBBox()));
  AppendGraphic(element);
  return element;
}

void CElementCollector::AddObjectAsRaster(CPdfiumPageObject* object, const CPdfiumMatrix& matrix) {
  if (!object) return;
  // The box is widened to whole units in the space of pageMatrix_, before `matrix` is applied, so
  // the final rectangle need not have whole coordinates.
  const CPdfiumRect box = OuterRect(pageMatrix_.TransformRect(object->GetBBox()));
  AppendGraphic(std::make_shared<CRasterElement>(Normalized(matrix.TransformRect(box)), object));
}

void CElementCollector::AddRasterRect(const CPdfiumRect& rect) {
  AppendGraphic(std::make_shared<CRasterElement>(rect));
}

void CElementCollector::AddShadingObject(CPdfiumShadingObject* shading, const CPdfiumMatrix& matrix) {
  if (!shading) return;
  const bool clipped = shading->clipPath.HasRef() && shading->clipPath.GetPathCount() > 0;
  CPdfiumRect area = clipped ? shading->clipPath.GetClipBox(shading->GetBBox()) : shading->GetBBox();
  // A shading that paints less than its clip (a radial one without
  // extension, say, drawn over the whole page) is pictured where it paints:
  // a picture of the clip would cover what lies under it in white.
  CPdfiumRect painted;
  if (shading->shading && ShadingPaintedExtent(*shading->shading, &painted)) {
    painted = shading->matrix.TransformRect(painted);
    area.Normalize();
    painted.Normalize();
    // Both rectangles are normalized first so that the intersection compares lower edges with
    // lower and upper with upper. A shading that paints wholly outside its clip adds no element
    // and takes no order number.
    area.Intersect(painted);
    if (area.IsEmpty()) return;
  }
  // Only an unclipped shading is widened to whole units; a clipped one keeps the exact edges of
  // its area.
  const CPdfiumRect box = clipped ? pageMatrix_.TransformRect(area) : OuterRect(pageMatrix_.TransformRect(area));
  AppendGraphic(std::make_shared<CRasterElement>(Normalized(matrix.TransformRect(box)), shading));
}

PathVisibility ScanPathVisibility(CFlatPath& path, CClipRegion& clip, bool evenOdd) {
  PathVisibility visibility;
  // Sorting must come before the scanner is built, because its constructor takes yMin from the
  // first edge and its search stops at the first edge above the line.
  path.Sort();
  CEdgeScanner scanner(&path, evenOdd ? 1 : 0);
  // The scan begins no lower than y = 0, so a path reaching from -3 to 5 is judged by 0 to 5
  // alone.
  const float y0 = std::max(0.0f, scanner.yMin());
  const float y1 = scanner.yMax();
  // Written as a negation so that a NaN top also ends here, as does a path lying wholly below 0.
  if (!(y0 <= y1)) {
    visibility.result = ClipSpanResult::kOutside;
    return visibility;
  }
  const float range = y1 - y0;
  // A range of 10 or more is scanned in steps of 1 and a smaller one in tenths: a range of 5 steps
  // by 0.5. Above 1000 lines the step grows instead, so a range of 3000 steps by 3.
  float step = range >= 10.0f ? 1.0f : range / 10.0f;
  if (range / step > 1000.0f) step = range / 1000.0f;
  // A flat path has range 0 and would get step 0. The floor keeps the step positive, and the loop
  // after it enlarges a step too small to change y0 in float arithmetic.
  step = std::max(step, 0.0001f);
  while ((y0 + step) - y0 < kMinFlatness && std::isfinite(step)) step *= 10.0f;

  // `result` sums up the lines so far. Lines outside, inside, inside turn it from kOutside to
  // kPartial, where it stays; inside then outside also ends as kPartial. Lines the path does not
  // fill leave it alone.
  ClipSpanResult result = ClipSpanResult::kNothing;
  bool anyVisible = false;
  float xMin = 0, xMax = 0, yFirst = 0, yLast = 0;
  int lines = 0;
  for (float y = y0; y <= y1 && lines < extract_limits::kMaxScanLines; ++lines) {
    float x0 = 0, x1 = 0;
    const ClipSpanResult line = clip.ClipScannerSpan(scanner, y, &x0, &x1);
    bool visible = false;
    switch (line) {
      case ClipSpanResult::kOutside:
        result = anyVisible ? ClipSpanResult::kPartial : ClipSpanResult::kOutside;
        break;
      case ClipSpanResult::kPartial: {
        float u0 = 0, u1 = 0;
        // A loss under 0.25 on both sides does not count as clipping: a path span [0, 10] seen as
        // [0.1, 10] still lets the whole path end as kInside.
        if (scanner.GetSpanBounds(y, &u0, &u1) && (x0 - u0 >= kVisibleLoss || u1 - x1 >= kVisibleLoss))
          result = ClipSpanResult::kPartial;
        visible = true;
        break;
      }
      case ClipSpanResult::kInside:
        visible = true;
        break;
      case ClipSpanResult::kNothing:
        break;
    }
    if (visible) {
      if (result == ClipSpanResult::kOutside) result = ClipSpanResult::kPartial;
      if (result == ClipSpanResult::kNothing) result = ClipSpanResult::kInside;
      if (!anyVisible) {
        xMin = x0;
        xMax = x1;
        yFirst = y;
      } else {
        xMin = std::min(xMin, x0);
        xMax = std::max(xMax, x1);
      }
      yLast = y;
      anyVisible = true;
    }
    const float next = y + step;
    // In large coordinates the step can vanish in rounding: 16777216 + 1 is 16777216 again as a
    // float. Without this test the same line would be scanned until the line limit.
    if (!(next > y)) break;
    y = next;
  }
  visibility.result = result;
  // The vertical extent runs from the first to the last visible scan line, so it is only as fine
  // as the step: a path from 0 to 10.5 that is fully visible gives a top of 10.
  if (anyVisible) visibility.visible = CPdfiumRect::FromLRBT(xMin, xMax, yFirst, yLast);
  return visibility;
}

void CElementCollector::AddPathObject(CPdfiumPathObject* object, const CPdfiumMatrix& matrix) {
  if (!object || !object->path.HasRef() || object->path->IsEmpty()) return;
  if (object->path->GetPointCount() > extract_limits::kMaxPathPoints) {
    AddObjectAsRaster(object, matrix);
    return;
  }
  const float flatness = ObjectFlatness(*object);
  std::unique_ptr<CClipRegion> clip;
  const size_t clipPaths = object->clipPath.GetPathCount();
  // Without a clip path no region is built and no scan takes place, so such a path is not tested
  // against the page box and goes on whole to AddPathElement.
  if (clipPaths > 0) {
    clip = std::make_unique<CClipRegion>(0, corner1_.x, corner1_.y, corner2_.x, corner2_.y);
    for (size_t i = 0; i < clipPaths; ++i) {
      const CPdfiumPath sub = object->clipPath.GetPath(i);
      // A missing sub-path is passed on as an empty geometry, which empties the region, rather
      // than being skipped, which would leave the region too large.
      const CGeomPath geometry = sub.HasRef() ? CGeomPath::FromPlatformPath(*sub.GetObject()) : CGeomPath();
      // Clip paths go through `matrix` alone, while the path itself goes through its own matrix
      // first. Both end in the same space, which the comparison in the scan needs.
      clip->ClipToPath(geometry, matrix, flatness, object->clipPath.GetClipType(i) == PdfiumFillMode::kEvenOdd,
                       &curveEdgesLeft_);
    }
  }
  const CPdfiumMatrix own = object->matrix * matrix;
  const CGeomPath geometry = CGeomPath::FromPlatformPath(*object->path.GetObject());
  if (clip) {
    CFlatPath flat(geometry, own, flatness, true, &curveEdgesLeft_);
    // Nonzero applies to a winding fill and to a path with neither fill nor stroke; an even-odd
    // fill and a path that is only stroked are scanned by the even-odd rule.
    const bool evenOdd = !(object->fillMode == PdfiumFillMode::kWinding ||
                           (object->fillMode == PdfiumFillMode::kNone && !object->stroke));
    const PathVisibility visibility = ScanPathVisibility(flat, *clip, evenOdd);
    switch (visibility.result) {
      case ClipSpanResult::kOutside:
      case ClipSpanResult::kNothing:
        return;
      case ClipSpanResult::kInside:
        break;
      case ClipSpanResult::kPartial: {
        // With clip awareness off, a partly visible path is kept whole; one that is not visible at
        // all has already been dropped above.
        if (!clipAware_) break;
        // A rectangle has four points, or five when the start is repeated, so longer outlines need
        // no test. A clip path count of 0 means that the clips only narrowed the region's
        // rectangle, so the visible part of a rectangle is itself a rectangle.
        if (geometry.Size() <= 5 && clip->GetClipPathCount() == 0 && !HasSoftMask(*object) && !IsPatternFill(*object)) {
          // Flattened again with sub-paths left open, so that a single line stays one edge and can
          // be told apart below.
          CFlatPath open(geometry, own, flatness, false);
          if (open.IsAxisAlignedRect()) {
            // The simplified path stands for the visible fill, so a partly clipped rectangle
            // without a fill adds nothing.
            if (object->fillMode != PdfiumFillMode::kNone) AddSimplifiedPath(visibility.visible, matrix, object);
            return;
          }
          if (open.Size() == 1) return;
        }
        // The visible box was measured on the flattened path, after `own`, so it must not go
        // through the matrix again.
        AppendGraphic(std::make_shared<CRasterElement>(Normalized(visibility.visible), object));
        return;
      }
    }
  }
  AddPathElement(object, geometry, matrix, own, flatness);
}

void CElementCollector::AddPathElement(CPdfiumPathObject* object, const CGeomPath& geometry,
                                       const CPdfiumMatrix& walk, const CPdfiumMatrix& own, float flatness) {
  if (!object || !object->path.HasRef() || object->path->IsEmpty()) return;
  CPdfiumRect r = PathBounds(geometry, own, flatness, &curveEdgesLeft_);
  // Only an outline without extent in both directions is dropped; a horizontal or vertical line
  // has one extent left and goes on.
  if (r.Width() <= 0 && r.Height() <= 0) return;
  const auto& points = object->path->GetPoints();
  if (points.size() == 2 && points[1].IsType(PdfiumPathPointType::kLineTo)) {
    const float s = PageLineWidth(own, object->graphState.GetLineWidth());
    // An axis-parallel line has no extent across its direction, so the pen's width supplies one:
    // with width 0 and s = 2, the box moves out by 2 on each side.
    if (r.Width() < 1.0f) {
      const float g = s - r.Width();
      r.left -= g;
      r.right += g;
    }
    if (r.Height() < 1.0f) {
      const float g = s - r.Height();
      r.bottom -= g;
      r.top += g;
    }
  }
  if (object->stroke) {
    // Growing subtracts from left and bottom and adds to right and top, which widens the box only
    // if its edges are in order.
    r.Normalize();
    // The pen's width as the matrix draws it: a path drawn in a finely
    // scaled space (EMUs, say) carries a huge width of its own.
    const float lineWidth = PageLineWidth(own, object->graphState.GetLineWidth());
    // Half the pen lies on each side of the outline, with at least 0.5 for thin pens: a width of
    // 0.4 grows the box by 0.5 and a width of 3 by 1.5.
    const float grow = lineWidth < 1.0f ? 0.5f : lineWidth * 0.5f;
    r.left -= grow;
    r.right += grow;
    r.bottom -= grow;
    r.top += grow;
  }
  if (HasSoftMask(*object) || IsPatternFill(*object)) {
    AppendGraphic(std::make_shared<CRasterElement>(Normalized(r), object));
    return;
  }
  auto element = std::make_shared<CPathElement>(object, walk);
  CPdfiumRect box = Normalized(object->GetTransformedBBox(walk));
  const float boxArea = RectArea(box);
  const float outlineArea = RectArea(Normalized(r));
  // The object's own box is kept unless the two areas differ by more than half the smaller one.
  // With a box area of 100, an outline area of 140 keeps the box, while 160 replaces it with the
  // outline's rectangle.
  if (std::fabs(boxArea - outlineArea) > 0.5f * std::min(boxArea, outlineArea)) box = r;
  element->rect = box;
  AppendPath(element);
}

void CElementCollector::AddSimplifiedPath(const CPdfiumRect& visible, const CPdfiumMatrix& walk,
                                          CPdfiumPathObject* source) {
  if (!source || !page_) return;
  const float w = visible.right - visible.left;
  const float h = visible.top - visible.bottom;
  // An area under 1 both ways is dropped, and so is one with reversed edges; an area thin in one
  // direction only becomes a line below.
  if (w < 0 || h < 0 || (w < kMinVisibleExtent && h < kMinVisibleExtent)) return;

  auto made = std::make_unique<CPdfiumPathObject>();
  made->CopyStates(*source);
  // The clip is already worked into `visible`, so the copied states must not bring it along.
  made->clipPath = CPdfiumClipPath();
  made->matrix = source->matrix;
  // The new points lie in the source's own space, so that its matrix and
  // line width apply as they do to the source.
  const CPdfiumMatrix toPath = (source->matrix * walk).GetInverse();
  CPdfiumPathData data;
  // Visible areas of 30 by 20 take this branch and become a filled rectangle without a stroke,
  // even if the source had one; 30 by 0.4 goes to the line branch.
  if (w >= kMinVisibleExtent && h >= kMinVisibleExtent) {
    const CPdfiumPoint corners[4] = {toPath.Transform({visible.left, visible.bottom}),
                                     toPath.Transform({visible.right, visible.bottom}),
                                     toPath.Transform({visible.right, visible.top}),
                                     toPath.Transform({visible.left, visible.top})};
    data.AppendPoint(corners[0], PdfiumPathPointType::kMoveTo);
    data.AppendPoint(corners[1], PdfiumPathPointType::kLineTo);
    data.AppendPoint(corners[2], PdfiumPathPointType::kLineTo);
    data.AppendPoint(corners[3], PdfiumPathPointType::kLineTo, true);
    made->fillMode = PdfiumFillMode::kWinding;
    made->stroke = false;
  } else {
    CPdfiumPoint a, b;
    if (w < kMinVisibleExtent) {
      // The line runs along the middle of the thin side: left 10 and right 10.4 give x = 10.2,
      // from top to bottom.
      const float x = (visible.left + visible.right) / 2;
      a = {x, visible.top};
      b = {x, visible.bottom};
    } else {
      const float y = (visible.bottom + visible.top) / 2;
      a = {visible.left, y};
      b = {visible.right, y};
    }
    data.AppendPoint(toPath.Transform(a), PdfiumPathPointType::kMoveTo);
    data.AppendPoint(toPath.Transform(b), PdfiumPathPointType::kLineTo);
    made->fillMode = PdfiumFillMode::kNone;
    made->stroke = true;
    CPdfiumColorState colours = CPdfiumColorState::MakeDefault();
    // What showed was the source's fill, so its colour becomes the stroke colour of the line. A
    // source without a fill colour leaves the default stroke colour.
    if (const CPdfiumColor* fill = source->colorState.GetFillColor()) colours.SetStrokeColor(*fill);
    made->colorState = colours;
  }
  *made->path.GetWritable() = std::move(data);
  // The points and states have to be final here, since the element's rectangle is read from this
  // box below.
  made->CalcBoundingBox();

  auto element = std::make_shared<CPathElement>(made.get(), walk);
  element->rect = Normalized(made->GetTransformedBBox(walk));
  // The element was built with the plain pointer, so the object must live on: release() hands it
  // to the page's holder instead of letting `made` delete it on return.
  page_->EnsureObjectHolder()->AddHead(made.release());
  AppendPath(element);
}
