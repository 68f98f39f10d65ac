#pragma once

// Rectangle, point and vector arithmetic on the public geometry records.
// Rectangles are {left, right, bottom, top}; a matrix maps (x, y) to
// (a x + c y + e, b x + d y + f).

#include <cstddef>
#include <cstdint>

#include "api/public/pdf_geometry.h"

// A rectangle as its corner and extent.
struct PdfOriginSize {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// The same in whole units.
struct PdfIntOriginSize {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The smallest rectangle holding the four corners of `rect` mapped through
// `matrix`.
PdfRect TransformRect(const PdfMatrix& matrix, const PdfRect& rect);
// TransformRect with the arguments the other way round.
PdfRect TransformRectByMatrix(const PdfRect& rect, const PdfMatrix& matrix);
// True when both rectangles, normalised, overlap horizontally and
// vertically; touching edges count as overlap.
bool RectsIntersect(const PdfRect& first, const PdfRect& second);
// The common part of both rectangles, normalised; all zeros when they do
// not meet.
PdfRect IntersectRect(const PdfRect& first, const PdfRect& second);
// {x, x + width, y, y + height}.
PdfRect RectFromOriginSize(const PdfOriginSize& box);
PdfRect RectFromIntOriginSize(const PdfIntOriginSize& box);
// {left, bottom, |right - left|, |top - bottom|}.
PdfOriginSize OriginSizeFromRect(const PdfRect& rect);
// As OriginSizeFromRect, each value truncated toward zero; values beyond
// the 32-bit range saturate and NaN gives 0.
PdfIntOriginSize IntOriginSizeFromRect(const PdfRect& rect);
// `rect` moved by (dx, dy), or by the point's coordinates.
PdfRect OffsetRect(const PdfRect& rect, float dx, float dy);
PdfRect OffsetRect(const PdfRect& rect, const PdfPoint& offset);
// The component-wise sum.
PdfPoint OffsetPoint(const PdfPoint& point, float dx, float dy);
PdfPoint OffsetPoint(const PdfPoint& point, const PdfPoint& offset);
// A point mapped through the matrix, translation included; the array form
// maps `count` points in place (nothing for a null array).
PdfPoint TransformPoint(const PdfMatrix& matrix, const PdfPoint& point);
void TransformPoints(const PdfMatrix& matrix, PdfPoint* points, size_t count);
// A vector mapped through the matrix without its translation; the array
// form works in place.
PdfPoint TransformVector(const PdfMatrix& matrix, const PdfPoint& vector);
void TransformVectors(const PdfMatrix& matrix, PdfPoint* vectors, size_t count);
