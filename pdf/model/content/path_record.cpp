/*
 * Writes a path object in a fixed order: states, then an optional "cm", then the path, then its
 * painting operator. The order matters because state operators and "cm" may not stand between the
 * construction of a path and its painting.
 */
#include "pdf/model/content/path_record.h"

#include <cmath>
#include <cstdlib>

#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/rewrite_context.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// Decimal digits of the integer part of v + 0.5 (one for -9 to 9).
int Digits(float v) {
  double whole = std::fabs(std::trunc(static_cast<double>(v) + 0.5));
  int digits = 1;
  while (whole >= 10 && digits < 40) {
    whole /= 10;
    ++digits;
  }
  return digits;
}

// True when coordinates relative to the first point take fewer digits.
bool WriteRelative(const CPdfiumPathData& path) {
  // A rectangle has just one coordinate pair to shorten. For a path from (5000, 700) with a box 80
  // by 60, the width takes two digits against four, so the answer is true.
  if (path.IsRect() || path.GetPointCount() < 4) return false;
  const CPdfiumRect box = path.GetBoundingBox();
  const CPdfiumPoint first = path.GetPoint(0);
  return Digits(box.Width()) < Digits(first.x) || Digits(box.Height()) < Digits(first.y);
}

}  // namespace

bool CPathRecord::Write(std::string* out) {
  const CPdfiumPathObject* path = object_ ? object_->AsPath() : nullptr;
  if (!path) return false;
  if (!WriteStatesKeepingTransformation(out)) return false;
  const CPdfiumMatrix matrix = context_->Place(path->matrix);
  const CPdfiumPathData* data = path->path.GetObject();
  float dx = 0, dy = 0;
  if (data && WriteRelative(*data)) {
    dx = data->GetPoint(0).x;
    dy = data->GetPoint(0).y;
    SaveState(out);
    // The shift is applied before the matrix, which undoes the subtraction in WritePath: with a
    // first point of (5000, 700), the point (5010, 720) is written as 10 20.
    WriteMatrix(out, CPdfiumMatrix(1, 0, 0, 1, dx, dy) * matrix);
    *out += " cm\n";
  } else if (MatricesDiffer(matrix, CPdfiumMatrix())) {
    SaveState(out);
    WriteMatrix(out, matrix);
    *out += " cm\n";
  }
  if (data) context_->WritePath(out, *data, dx, dy);
  switch (path->fillMode) {
    case PdfiumFillMode::kWinding:
      *out += path->stroke ? "B\n" : "f\n";
      break;
    case PdfiumFillMode::kEvenOdd:
      *out += path->stroke ? "B*\n" : "f*\n";
      break;
    case PdfiumFillMode::kNone:
      *out += path->stroke ? "S\n" : "n\n";
      break;
  }
  return true;
}
