#pragma once

// Where a shading paints by itself, in its own space: a function-based
// shading paints its domain (through its matrix), a radial one without
// extension the boxes of its two circles. Axial shadings, extended radial
// ones and meshes are bounded only by the clip (and their BBox, which the
// platform has applied already).

#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumShadingPattern;

// True, with `extent` set, when the shading's own painting is bounded.
bool ShadingPaintedExtent(const CPdfiumShadingPattern& shading, CPdfiumRect* extent);
