/*
 * Converts rectangles, matrices and points between the public and platform records by copying
 * their bits, so field order must match on both sides.
 */
#pragma once

// The public geometry records and the platform's share their layouts, so
// crossing the boundary reinterprets the bytes without converting them.

#include <bit>

#include "api/public/pdf_geometry.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

// The sizes are pinned to four, six and two floats, so an added field or padding stops the build.
// The order of the fields is not checked here.
static_assert(sizeof(PdfRect) == sizeof(CPdfiumRect) && sizeof(PdfRect) == 4 * sizeof(float));
static_assert(sizeof(PdfMatrix) == sizeof(CPdfiumMatrix) && sizeof(PdfMatrix) == 6 * sizeof(float));
static_assert(sizeof(PdfPoint) == sizeof(CPdfiumPoint) && sizeof(PdfPoint) == 2 * sizeof(float));

inline PdfRect CastToPublicRect(const CPdfiumRect& rect) { return std::bit_cast<PdfRect>(rect); }
inline CPdfiumRect CastToEngineRect(const PdfRect& rect) { return std::bit_cast<CPdfiumRect>(rect); }
inline PdfMatrix CastToPublicMatrix(const CPdfiumMatrix& matrix) { return std::bit_cast<PdfMatrix>(matrix); }
inline CPdfiumMatrix CastToEngineMatrix(const PdfMatrix& matrix) { return std::bit_cast<CPdfiumMatrix>(matrix); }
inline CPdfiumPoint CastToEnginePoint(const PdfPoint& point) { return std::bit_cast<CPdfiumPoint>(point); }
