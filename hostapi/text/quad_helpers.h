#pragma once

// Rectangles in a block's own frame ({left, right, bottom, top}, the line
// direction along +x) turned into page quads and back. The frame
// transform maps page coordinates into the frame; a base-line direction
// record gives it through its direction vectors.

#include "api/public/pdf_quad_list.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace textedit {
class CBaseLineDirection;
}

// The corners (left, bottom), (left, top), (right, top), (right, bottom)
// carried onto the page through the inverse of `frame` (the identity when
// it is singular).
PdfQuad QuadFromFrameRect(const CPdfiumRect& rect, const CPdfiumMatrix& frame);
PdfQuad QuadFromBlockRect(const CPdfiumRect& rect, const textedit::CBaseLineDirection& direction);
// The four corners carried into the frame; the smallest and largest x and
// y give the rectangle, whatever order the corners come in.
CPdfiumRect FrameRectFromQuad(const PdfQuad& quad, const CPdfiumMatrix& frame);
CPdfiumRect BlockRectFromQuad(const PdfQuad& quad, const textedit::CBaseLineDirection& direction);
