#pragma once

// A rectangle of a base-line frame as a page-space quad: the corners
// (left, bottom), (left, top), (right, top), (right, bottom) mapped back
// from the frame `frame` to the page.

#include "api/public/pdf_quad_list.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

inline PdfQuad MakeFrameRectQuad(const CPdfiumRect& rect, const CPdfiumMatrix& frame) {
  const CPdfiumMatrix back = frame.GetInverse();
  const CPdfiumPoint corners[4] = {
      {rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}};
  PdfQuad quad{};
  for (int i = 0; i < 4; ++i) {
    const CPdfiumPoint p = back.Transform(corners[i]);
    quad.points[i] = {p.x, p.y};
  }
  return quad;
}
