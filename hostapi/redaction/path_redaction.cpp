/*
 * Cuts rectangles out of path objects, clip paths and shadings. Path points are cut in the
 * object's own space, as outlines for strokes and as regions for fills, and written back to the
 * object; a path that is both filled and stroked is split into two objects. ReduceClip cuts the
 * rectangles from an object's clip instead, and RedactShadingObject builds on it, removing the
 * shading when nothing of the clip is left.
 */
#include "hostapi/redaction/path_redaction.h"

#include <cmath>
#include <vector>

#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_page_object.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_path_object.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/geometry_helpers.h"
#include "hostapi/redaction/fill_clipper.h"
#include "hostapi/redaction/point_list_source.h"
#include "hostapi/redaction/redaction_geometry.h"
#include "hostapi/redaction/stroke_clipper.h"

namespace {

// Each rectangle is cut from what the one before left over, with the two lists swapped after every
// round.
void StrokeAll(const std::vector<PdfRect>& rects, RedactionPointList points, RedactionPointList* out) {
  RedactionPointList next;
  for (const PdfRect& rect : rects) {
    ClipStroke(points, rect, &next);
    points.swap(next);
  }
  out->swap(points);
}

// Every rectangle removed in turn; a failure empties the region.
void FillAll(const std::vector<PdfRect>& rects, RedactionPointList points, bool nonzero, RedactionPointList* out) {
  RedactionPointList next;
  for (const PdfRect& rect : rects) {
    // The region is emptied on failure, because keeping the points would leave the content under
    // this rectangle drawn.
    if (!ClipFill(points, rect, nonzero, &next)) {
      out->clear();
      return;
    }
    points.swap(next);
    if (points.empty()) break;
  }
  out->swap(points);
}

bool SetPoints(IPdfPathObject* object, const RedactionPointList& points) {
  CPointListSource source(&points);
  return object->SetPath(&source);
}

}  // namespace

bool RedactPathObject(const PdfRect* rects, size_t count, IPdfPathObject* object, IPdfPageObjectList* list,
                      IPdfPageObjectRef* position) {
  if (!object || count == 0) return true;
  PdfRef<IPdfPath> path(object->GetPath());
  RedactionPointList points;
  if (!ReadPathPoints(path.Get(), &points) || points.empty()) return true;
  std::vector<PdfRect> local;
  const PdfMatrix matrix = object->GetMatrix();
  // The path's points are stored before the matrix is applied, so the rectangles are taken into
  // that space and the points stay as they are.
  if (!MapRectsIntoObject(matrix, rects, count, &local)) {
    // A path drawn through a singular matrix has no space to map the
    // areas into; it draws at most a line through them, so it goes.
    SetPoints(object, RedactionPointList());
    object->RecalcBBox();
    return true;
  }
  const uint32_t mode = object->GetPaintMode() & 3;
  const uint32_t first = points.front().flag;
  const bool nonzero = !object->IsEvenOdd();
  RedactionPointList result;
  switch (mode) {
    case 2:
      if ((first & 6) == 0) return true;
      StrokeAll(local, points, &result);
      SetPoints(object, result);
      object->RecalcBBox();
      return true;
    case 1:
      if ((first & 6) == 0) return true;
      FillAll(local, points, nonzero, &result);
      SetPoints(object, result);
      object->RecalcBBox();
      return true;
    // A cut stroke and a cut fill are different paths, so one object cannot draw both: the
    // existing object keeps the stroke and a new one, with the same matrix, takes the fill.
    case 3: {
      if (first != 6) return true;
      if (!list || !position) return false;
      RedactionPointList fill;
      FillAll(local, points, nonzero, &fill);
      // The stroke is cut from the original points, not from the cut fill, whose polygons also run
      // along the rectangle's edges and would be stroked there.
      StrokeAll(local, points, &result);
      SetPoints(object, result);
      object->SetPaintMode(kPdfPaintStroke);
      object->RecalcBBox();
      // The fill part goes right after the stroke part: before the
      // element that follows it, or at the end.
      PdfRef<IPdfPageObjectRef> after(position->Clone());
      if (!after) return true;
      after->MoveNext();
      CPointListSource source(&fill);
      PdfRef<IPdfPageObjectRef> inserted(list->InsertPath(after.Get(), matrix, &source));
      if (!inserted) return true;
      PdfRef<IPdfPageObjectMain> made(inserted->GetObject());
      // The type is checked before the cast, since the list returns a general page object.
      if (!made || made->GetType() != kPdfPageObjectPath) return true;
      auto* fillObject = static_cast<IPdfPathObject*>(made.Get());
      fillObject->SetPaintMode(kPdfPaintFill);
      fillObject->CopyGraphicStates(object);
      fillObject->SetEvenOdd(!nonzero);
      fillObject->RecalcBBox();
      return true;
    }
    default:
      return true;
  }
}

bool ReduceClip(const PdfRect* rects, size_t count, IPdfPageObjectMain* object, bool addWhenEmpty, bool* emptied) {
  if (emptied) *emptied = false;
  if (!object) return false;
  PdfRef<IPdfPageObject> page(object->GetPageObject());
  if (!page) return false;
  PdfRef<IPdfClipPath> clip(page->GetClipPath());
  if (!clip) return false;
  const std::vector<PdfRect> areas(rects, rects + count);
  const int64_t paths = clip->GetPathCount();
  for (int64_t i = 0; i < paths; ++i) {
    PdfRef<IPdfPath> path(clip->GetPath(i));
    RedactionPointList points, result;
    // A path that cannot be read leaves `result` empty, so the clip then lets nothing through.
    if (ReadPathPoints(path.Get(), &points)) FillAll(areas, points, !clip->IsPathEvenOdd(i), &result);
    // Clip paths act together as an intersection, so one empty path is enough to hide the whole
    // object.
    if (result.empty() && emptied) *emptied = true;
    CPointListSource source(&result);
    clip->SetPath(i, &source);
  }
  // An object without clip paths gets its bounding box as one, less the rectangles: a box from 0
  // to 100 with a full-height rectangle from 0 to 50 leaves 50 to 100.
  if (paths == 0 && addWhenEmpty && count > 0) {
    const PdfRect box = NormalizedRect(object->GetBBox());
    const RedactionPointList outline{{box.left, box.bottom, 6}, {box.right, box.bottom, 2},
                                {box.right, box.top, 2}, {box.left, box.top, 2}};
    RedactionPointList result;
    FillAll(areas, outline, true, &result);
    if (result.empty() && emptied) *emptied = true;
    CPointListSource source(&result);
    clip->SetPath(0, &source);
  }
  page->SetClipPath(clip.Get());
  return true;
}

bool RedactShadingObject(const PdfRect* rects, size_t count, IPdfPageObjectList* list, IPdfPageObjectRef* position) {
  if (!position) return false;
  PdfRef<IPdfPageObjectMain> object(position->GetObject());
  if (!object) return false;
  bool emptied = false;
  // A shading is limited by its clip and has no points to cut, so a clip is added when there is
  // none.
  if (!ReduceClip(rects, count, object.Get(), true, &emptied)) return false;
  if (!emptied) return true;
  object.Reset();
  if (!list) return true;
  PdfRef<IPdfPageObjectRef> next(list->Remove(position));
  // Removal leaves the caller's position without its element, so it takes over the position that
  // Remove returned.
  return next && position->Assign(next.Get());
}
