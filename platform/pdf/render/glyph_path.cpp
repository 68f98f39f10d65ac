#include "platform/pdf/render/glyph_path.h"

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/font/pdfium_glyph_outline.h"
#include "platform/pdf/page/pdfium_path_data.h"

void PdfiumAppendGlyphOutline(const CPdfiumGlyphOutline& outline, const CPdfiumMatrix& matrix, CPdfiumPathData* path) {
  for (const PdfiumGlyphPoint& p : outline.GetPoints()) {
    const CPdfiumPoint q = matrix.Transform({p.x, p.y});
    CPdfiumPathPoint point;
    point.x = q.x;
    point.y = q.y;
    point.flags = p.flags;
    path->AppendPoint(point);
  }
}
