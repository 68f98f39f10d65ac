/*
 * Converts floats, points, rectangles and point lists to comma-separated attribute text and back.
 * All formatting ends in FormatXfdfReal, whose stream is set up by SetFixedPrecision6, so the
 * notation is changed in one place. The readers return no error: they start from zeros and keep
 * whatever was read before the text stopped making sense.
 */
#include "pdf/annot/format/geometry_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string_view>

namespace {

std::string FormatPoints(const CPdfiumPoint* points, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text.push_back(',');
    text += FormatXfdfPoint(points[i]);
  }
  return text;
}

}  // namespace

std::ostream& SetFixedPrecision6(std::ostream& stream) {
  stream.imbue(std::locale::classic());
  stream << std::fixed << std::setprecision(6);
  return stream;
}

std::string FormatXfdfReal(float value) {
  std::ostringstream out;
  SetFixedPrecision6(out) << value;
  return out.str();
}

std::string FormatXfdfRect(const CPdfiumRect& rect) {
  return FormatXfdfReal(rect.left) + "," + FormatXfdfReal(rect.bottom) + "," + FormatXfdfReal(rect.right) + "," +
         FormatXfdfReal(rect.top);
}

CPdfiumRect ParseXfdfRect(const char* text, size_t length) {
  CPdfiumRect rect;
  if (text == nullptr || length == 0) return rect;
  // strnlen stops at a terminator or at length, whichever comes first, so the text need not be
  // terminated; the copy gives sscanf the terminator it needs.
  std::string copy(text, strnlen(text, length));
  // sscanf leaves unread variables untouched, so these zeros are the result for missing members:
  // "1,2" gives left 1, bottom 2, right 0, top 0.
  float left = 0, bottom = 0, right = 0, top = 0;
  std::sscanf(copy.c_str(), "%f,%f,%f,%f", &left, &bottom, &right, &top);
  rect.left = left;
  rect.bottom = bottom;
  rect.right = right;
  rect.top = top;
  return rect;
}

std::string FormatXfdfPoint(const CPdfiumPoint& point) {
  return FormatXfdfReal(point.x) + "," + FormatXfdfReal(point.y);
}

CPdfiumPoint ParseXfdfPoint(const CPdfiumByteString& text) {
  std::istringstream in(text.ToStdString());
  in.imbue(std::locale::classic());
  float x = 0, y = 0;
  char separator = 0;
  if (!(in >> x)) x = 0;
  // Reading a char skips blanks first, so "3 , 4" gives (3, 4). If x failed, the stream stays
  // failed and y is 0 too: "a,5" gives (0, 0).
  if (in >> separator) {
    if (!(in >> y)) y = 0;
  }
  return CPdfiumPoint(x, y);
}

std::string FormatXfdfPointList(const CPdfiumValueArray<CPdfiumPoint>& points) {
  return FormatPoints(points.GetData(), points.GetSize());
}

std::string FormatXfdfPointList(const std::vector<CPdfiumPoint>& points) { return FormatPoints(points.data(), points.size()); }

void ParseXfdfPointList(const CPdfiumByteString& text, CPdfiumValueArray<CPdfiumPoint>* points) {
  if (points == nullptr) return;
  // atof stops at the next ",", so each number is read in place.
  std::string_view view = text.AsView();
  const char* base = text.c_str();
  size_t at = 0;
  if (view.find(',') == std::string_view::npos) return;
  for (;;) {
    float x = static_cast<float>(std::atof(base + at));
    // A comma is known to follow here, from the check before the loop or the one at its end, so
    // find cannot return npos and the + 1 cannot wrap to 0.
    at = view.find(',', at) + 1;
    size_t next = view.find(',', at);
    float y = static_cast<float>(std::atof(base + at));
    // Ends when the array refuses the point or no comma follows y. For "1,2,3" the first pass adds
    // (1, 2) and moves to the 3, where the check below finds no comma and drops it.
    if (!points->Add(CPdfiumPoint(x, y)) || next == std::string_view::npos) return;
    at = next + 1;
    if (view.find(',', at) == std::string_view::npos) return;
  }
}

std::vector<CPdfiumPoint> ParseXfdfPointList(const CPdfiumByteString& text) {
  CPdfiumValueArray<CPdfiumPoint> array;
  ParseXfdfPointList(text, &array);
  return std::vector<CPdfiumPoint>(array.GetData(), array.GetData() + array.GetSize());
}

bool ParseXfdfBool(const char* text) {
  if (text == nullptr) return false;
  std::string_view value(text);
  return value == "true" || value == "1" || value == "yes";
}
