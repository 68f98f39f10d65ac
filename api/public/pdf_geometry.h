#pragma once

// Rectangles, matrices and points as they cross the public boundary.
// Header-only: hosts include it.

// A rectangle in page space, in the order left, right, bottom, top.
struct PdfRect {
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;
};

// A 2x3 matrix: x' = a*x + c*y + e, y' = b*x + d*y + f.
struct PdfMatrix {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float e = 0;
  float f = 0;
};

// A point in page space, or a vector when no translation applies.
struct PdfPoint {
  float x = 0;
  float y = 0;
};
