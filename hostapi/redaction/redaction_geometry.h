#pragma once

// Rectangle helpers of the redaction treatments.

#include <cstddef>
#include <vector>

#include "api/public/pdf_geometry.h"

// The rectangle with left <= right and bottom <= top.
PdfRect NormalizedRect(const PdfRect& rect);

// Each rectangle mapped by the inverse of `matrix` (the box of its mapped
// corners) into `out`; false when the matrix is singular or not finite.
bool MapRectsIntoObject(const PdfMatrix& matrix, const PdfRect* rects, size_t count, std::vector<PdfRect>* out);

// The inverse of `matrix`; false when it is singular or not finite.
bool InvertPublicMatrix(const PdfMatrix& matrix, PdfMatrix* out);
