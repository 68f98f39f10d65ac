/*
 * Converts rectangles in a line's frame to page quads and back, one corner at a time; the block
 * versions build the frame from the direction's vectors and call the frame versions.
 */
#include "hostapi/text/quad_helpers.h"

#include <algorithm>

#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"

PdfQuad QuadFromFrameRect(const CPdfiumRect& rect, const CPdfiumMatrix& frame) {
  CPdfiumPoint corners[4];
  textedit::MapRectCornersToFrame(rect, frame, corners);
  PdfQuad quad{};
  for (int i = 0; i < 4; ++i) quad.points[i] = {corners[i].x, corners[i].y};
  return quad;
}

PdfQuad QuadFromBlockRect(const CPdfiumRect& rect, const textedit::CBaseLineDirection& direction) {
  return QuadFromFrameRect(rect, textedit::MakeDirectionTransform(direction.vectors));
}

CPdfiumRect FrameRectFromQuad(const PdfQuad& quad, const CPdfiumMatrix& frame) {
  CPdfiumRect rect;
  for (int i = 0; i < 4; ++i) {
    const CPdfiumPoint p = frame.Transform(CPdfiumPoint(quad.points[i].x, quad.points[i].y));
    // The first corner sets all four edges, so the starting value of `rect` plays no part. Frame
    // corners (3, 1), (3, 5), (9, 5), (9, 1) give left 3, right 9, bottom 1, top 5.
    if (i == 0) {
      rect.left = rect.right = p.x;
      rect.bottom = rect.top = p.y;
      continue;
    }
    rect.left = std::min(rect.left, p.x);
    rect.right = std::max(rect.right, p.x);
    rect.bottom = std::min(rect.bottom, p.y);
    rect.top = std::max(rect.top, p.y);
  }
  return rect;
}

CPdfiumRect BlockRectFromQuad(const PdfQuad& quad, const textedit::CBaseLineDirection& direction) {
  return FrameRectFromQuad(quad, textedit::MakeDirectionTransform(direction.vectors));
}
