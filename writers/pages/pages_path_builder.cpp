/*
 * Builds a path by appending commands and numbers to one string, which grows until Clear or
 * RectPath empties it.
 */
#include "writers/pages/pages_path_builder.h"

#include <cmath>
#include <cstdio>

namespace pages {

void CPagesPathBuilder::Token(const char* command) {
  if (!text_.empty()) text_ += ' ';
  text_ += command;
}

void CPagesPathBuilder::Number(double value) {
  // NaN and infinity would print as words, not numbers, so they become 0.
  if (!std::isfinite(value)) value = 0;
  char buffer[32];
  // Large values turn to exponent form: 1234567 prints as 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%g", value);
  text_ += ' ';
  text_ += buffer;
}

void CPagesPathBuilder::MoveTo(double x, double y) {
  Token("M");
  Number(x);
  Number(y);
}

void CPagesPathBuilder::LineTo(double x, double y) {
  Token("L");
  Number(x);
  Number(y);
}

void CPagesPathBuilder::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  Token("C");
  for (double value : {x1, y1, x2, y2, x3, y3}) Number(value);
}

void CPagesPathBuilder::Close() { Token("Z"); }

void CPagesPathBuilder::CloseAndMoveTo(double x, double y) {
  Close();
  MoveTo(x, y);
}

void CPagesPathBuilder::AddRect(double x0, double y0, double x1, double y1) {
  // The box is closed and the pen returns to its start: 0, 0, 10, 20 gives M 0 20 L 10 20 L 10 0 L
  // 0 0 Z M 0 20.
  MoveTo(x0, y1);
  LineTo(x1, y1);
  LineTo(x1, y0);
  LineTo(x0, y0);
  CloseAndMoveTo(x0, y1);
}

std::string CPagesPathBuilder::RectPath(double left, double top, double right, double bottom) {
  text_.clear();
  AddRect(0, 0, right - left, bottom - top);
  return text_;
}

}  // namespace pages
