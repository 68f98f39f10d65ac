#pragma once

// Shadings as cairo patterns: axial and radial shadings become gradients
// with colour stops sampled from their functions, function-based shadings
// are rasterised over the device area, and the mesh shadings (free-form and
// lattice triangles, Coons and tensor patches) are read from their streams
// into cairo mesh patterns.

#include <unordered_map>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/render/cairo_types.h"

class CPdfiumObject;
class CPdfiumShadingPattern;

// The colour stops of axial and radial shadings already worked out for one
// device, by shading dictionary (offset, red, green, blue per stop): a page
// that paints one shading many times, at whatever matrix (a form drawn
// thousands of times, a run of "sh"), evaluates its functions once.
using PdfiumGradientStops = std::unordered_map<const CPdfiumObject*, std::vector<double>>;

// A pattern painting `shading` mapped by shadingToDevice, for the device
// pixels of `clip` (only the function-based kind depends on it). Null for
// a shading that draws nothing (a singular matrix, no usable data); the
// caller destroys the pattern. Gradient stops are taken from and added to
// `stops` when given.
cairo_pattern_t* PdfiumCreateShadingPattern(const CPdfiumShadingPattern& shading, const CPdfiumMatrix& shadingToDevice,
                                            const CPdfiumIntRect& clip, PdfiumGradientStops* stops = nullptr);
