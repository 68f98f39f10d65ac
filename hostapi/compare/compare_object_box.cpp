/*
 * Works out a page object's box in steps: maps its bounds by the matrix, rounds them outward to
 * whole units, then cuts them down to the clip where one is set.
 */
#include "hostapi/compare/compare_object_box.h"

#include <algorithm>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace textedit::compare {

PdfRect CompareObjectBox(const CPdfiumPageObject& object, const PdfMatrix& matrix) {
  const CPdfiumMatrix m(matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f);
  const CPdfiumIntRect outer = object.GetTransformedBBox(m).GetOuterRect();
  CPdfiumRect box = CPdfiumRect::FromLRBT(static_cast<float>(outer.left), static_cast<float>(outer.right),
                                          static_cast<float>(outer.bottom), static_cast<float>(outer.top));
  box.Normalize();
  if (object.clipPath.HasRef()) {
    // The clip is mapped by the same matrix but not rounded, so a clipped edge may be fractional:
    // bounds of 10.2 to 20.7 become 10 to 21, and a clip of 12.5 to 30 then leaves 12.5 to 21.
    CPdfiumRect clip = m.TransformRect(object.clipPath.GetClipBox(object.GetBBox()));
    clip.Normalize();
    // An object the clip hides entirely keeps its own box.
    const float left = std::max(box.left, clip.left);
    const float right = std::min(box.right, clip.right);
    const float bottom = std::max(box.bottom, clip.bottom);
    const float top = std::min(box.top, clip.top);
    if (left <= right && bottom <= top) box = CPdfiumRect::FromLRBT(left, right, bottom, top);
  }
  return {std::min(box.left, box.right), std::max(box.left, box.right), std::min(box.bottom, box.top),
          std::max(box.bottom, box.top)};
}

}  // namespace textedit::compare
