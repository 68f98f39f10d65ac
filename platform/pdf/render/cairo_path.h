#pragma once

// Path building for the cairo drivers: page paths and glyph outlines (both
// point lists with move 6, line 2 and Bezier 4 kinds and a closing bit 1)
// are mapped to device space in doubles, clamped to cairo's coordinate
// range and appended to a cairo context's current path.

#include <span>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/font/pdfium_glyph_outline.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "platform/pdf/render/cairo_types.h"

// A 2x3 matrix in doubles, for device-space arithmetic.
struct PdfiumDeviceMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  PdfiumDeviceMatrix() = default;
  PdfiumDeviceMatrix(double pa, double pb, double pc, double pd, double pe, double pf)
      : a(pa), b(pb), c(pc), d(pd), e(pe), f(pf) {}
  explicit PdfiumDeviceMatrix(const CPdfiumMatrix& m) : a(m.a), b(m.b), c(m.c), d(m.d), e(m.e), f(m.f) {}

  // This matrix followed by `next`.
  PdfiumDeviceMatrix Then(const PdfiumDeviceMatrix& next) const;
  double Determinant() const { return a * d - b * c; }
  // True when the matrix can be inverted and every entry is finite.
  bool IsInvertible() const;
  // The inverse; the identity when the matrix is singular.
  PdfiumDeviceMatrix Inverse() const;
  void Map(double x, double y, double* ox, double* oy) const {
    *ox = a * x + c * y + e;
    *oy = b * x + d * y + f;
  }
};

// Appends `points` mapped by `matrix` (identity when null) to cr's path,
// in cr's current user space. A figure that does not start with a move
// starts at its first point; a Bezier short of points ends as a line.
// False (nothing appended) when a mapped point is not finite.
bool PdfiumCairoAppendPath(cairo_t* cr, std::span<const CPdfiumPathPoint> points, const PdfiumDeviceMatrix* matrix);
bool PdfiumCairoAppendGlyph(cairo_t* cr, std::span<const PdfiumGlyphPoint> points, const PdfiumDeviceMatrix& matrix);
