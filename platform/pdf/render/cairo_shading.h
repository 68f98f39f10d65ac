#pragma once

// Shadings as cairo patterns: axial and radial shadings become gradients
// with colour stops sampled from their functions, function-based shadings
// are rasterised over the device area, and the mesh shadings (free-form and
// lattice triangles, Coons and tensor patches) are read from their streams
// into cairo mesh patterns.

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/render/cairo_types.h"

class CPdfiumShadingPattern;

// A pattern painting `shading` mapped by shadingToDevice, for the device
// pixels of `clip` (only the function-based kind depends on it). Null for
// a shading that draws nothing (a singular matrix, no usable data); the
// caller destroys the pattern.
cairo_pattern_t* PdfiumCreateShadingPattern(const CPdfiumShadingPattern& shading, const CPdfiumMatrix& shadingToDevice,
                                            const CPdfiumIntRect& clip);
