#pragma once

// Glyph outlines as page paths: both use the same point kinds, so an
// outline joins a path point by point, mapped through a matrix.

class CPdfiumGlyphOutline;
class CPdfiumPathData;
struct CPdfiumMatrix;

// Appends `outline` mapped by `matrix` to `path`.
void PdfiumAppendGlyphOutline(const CPdfiumGlyphOutline& outline, const CPdfiumMatrix& matrix, CPdfiumPathData* path);
