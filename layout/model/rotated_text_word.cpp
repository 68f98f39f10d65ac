/*
 * Turns upright-space points back onto the page by rotating them about the origin.
 */
#include "layout/model/rotated_text_word.h"

#include <cmath>

CRotatedTextWord::~CRotatedTextWord() = default;

CPdfiumPoint CRotatedTextWord::UprightToPage(float u, float v) const {
  // At 90 degrees c is about 0 and s is 1, so (1, 0) maps to about (0, 1).
  const double radians = static_cast<double>(spaceAngle) * M_PI / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  return {static_cast<float>(u * c - v * s), static_cast<float>(u * s + v * c)};
}
