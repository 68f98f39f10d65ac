#pragma once

// Geometry helpers on the platform's float rectangle {left, right, bottom,
// top} and 2x3 matrix {a, b, c, d, e, f} (x' = a x + c y + e,
// y' = b x + d y + f), used to place page content and undo a placement.
// A null out-pointer makes a helper do nothing.

#include <cstddef>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

// Maps each of `count` rectangles in place to the bounding box of its four
// mapped corners.
void TransformRects(const CPdfiumMatrix& matrix, CPdfiumRect* rects, size_t count);

// The inverse of `matrix` (determinant a d - b c in single precision); a
// copy of `matrix` when the determinant is exactly 0.
void InvertMatrix(CPdfiumMatrix* out, const CPdfiumMatrix& matrix);

// The matrix mapping `source` onto `destination` (both normalised first). An
// axis of the source narrower than 0.001 keeps the scale 1 and only moves.
void MapRectToRect(CPdfiumMatrix* out, CPdfiumRect destination, CPdfiumRect source);

// The matrix that applies `first`, then `second`.
void ConcatMatrix(CPdfiumMatrix* out, const CPdfiumMatrix& first, const CPdfiumMatrix& second);
