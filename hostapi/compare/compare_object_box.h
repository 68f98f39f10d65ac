#pragma once

// The box of a path or image object in page space, as the path and image
// items compare and mark it.

#include "api/public/pdf_geometry.h"

class CPdfiumPageObject;

namespace textedit::compare {

// The object's box under `matrix`, rounded outward to whole units. When the
// object is clipped, the part of that box the clip lets through (the box
// itself when the clip leaves nothing of it). Left <= right, bottom <= top.
PdfRect CompareObjectBox(const CPdfiumPageObject& object, const PdfMatrix& matrix);

}  // namespace textedit::compare
