/*
 * Streams the points of a path element through one combined matrix to the caller's callbacks. Both
 * walks get their point data and matrix from WalkSetup; WalkPathElement then sorts the points by
 * type, while WalkPathPoints passes them on with their flags.
 */
#include "layout/model/path_walk.h"

#include "layout/model/path_element.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// The path's points and the matrix that places them: the path object's
// own, then the element's, then `extra`. Null without a path.
const CPdfiumPathData* WalkSetup(const CPathElement& element, const CPdfiumMatrix& extra, CPdfiumMatrix* walk) {
  const CPdfiumPathObject* path = element.GetPathObject();
  // `walk` is left unwritten in this case, so callers test the returned pointer before they use
  // the matrix.
  if (!path) return nullptr;
  *walk = path->matrix * element.GetMatrix() * extra;
  return path->path.GetObject();
}

}  // namespace

void WalkPathElement(const CPathElement& element, const PathMoveToFn& moveTo, const PathLineToFn& lineTo,
                     const PathCurveToFn& curveTo, const PathCloseFn& close, const CPdfiumMatrix& matrix) {
  CPdfiumMatrix walk;
  const CPdfiumPathData* data = WalkSetup(element, matrix, &walk);
  if (!data) return;
  CPdfiumPoint held[2];
  int heldCount = 0;
  for (const CPdfiumPathPoint& point : data->GetPoints()) {
    CPdfiumPoint p = walk.Transform(point.GetPoint());
    switch (point.flags & CPdfiumPathPoint::kTypeMask) {
      case static_cast<uint8_t>(PdfiumPathPointType::kLineTo):
        lineTo(p.x, p.y);
        break;
      case static_cast<uint8_t>(PdfiumPathPointType::kMoveTo):
        moveTo(p.x, p.y);
        break;
      case static_cast<uint8_t>(PdfiumPathPointType::kBezierTo):
        // Bezier points count in threes: points 1 and 2 are held as control points, point 3 ends
        // the curve and resets the count. One or two left over at the end call nothing.
        if (heldCount < 2) {
          held[heldCount++] = p;
        } else {
          curveTo(held[0].x, held[0].y, held[1].x, held[1].y, p.x, p.y);
          heldCount = 0;
        }
        break;
      default:
        break;
    }
    // Tested after the switch, so that the point's own segment goes out before the close.
    if (point.IsClosing()) close();
  }
}

void WalkPathPoints(const CPathElement& element, const PathPointFn& point, const CPdfiumMatrix& matrix) {
  CPdfiumMatrix walk;
  const CPdfiumPathData* data = WalkSetup(element, matrix, &walk);
  if (!data) return;
  for (const CPdfiumPathPoint& p : data->GetPoints()) {
    CPdfiumPoint mapped = walk.Transform(p.GetPoint());
    // Mask 7 leaves the close flag in, so a receiver must strip it before comparing types.
    point(mapped.x, mapped.y, static_cast<uint8_t>(p.flags & 7));
  }
}
