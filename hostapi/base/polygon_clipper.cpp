/*
 * Runs one union or intersection on a ClipperLib engine that is kept between calls. The integer
 * paths are copied into the library's own types, the operation runs inside a try block, and the
 * solution is copied back only on success. Exceptions thrown there become a false return.
 */
#include "hostapi/base/polygon_clipper.h"

#include <clipper.hpp>
#include <exception>

// Defined here so that the header needs no ClipperLib types.
struct CPolygonClipper::Engine {
  ClipperLib::Clipper clipper;
};

namespace {

ClipperLib::Paths ToClipper(const IntPathList& paths) {
  ClipperLib::Paths out;
  out.reserve(paths.size());
  for (const IntPath& path : paths) {
    ClipperLib::Path converted;
    converted.reserve(path.size());
    for (const IntPoint& point : path) converted.emplace_back(point.X, point.Y);
    out.push_back(std::move(converted));
  }
  return out;
}

void FromClipper(const ClipperLib::Paths& paths, IntPathList* out) {
  out->clear();
  out->reserve(paths.size());
  for (const ClipperLib::Path& path : paths) {
    IntPath converted;
    converted.reserve(path.size());
    for (const ClipperLib::IntPoint& point : path) converted.push_back({point.X, point.Y});
    out->push_back(std::move(converted));
  }
}

// Any value other than even-odd selects the non-zero rule.
ClipperLib::PolyFillType FillOf(PolygonFillRule rule) {
  return rule == kFillEvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

}  // namespace

CPolygonClipper::CPolygonClipper() : engine_(std::make_unique<Engine>()) {}
// Defaulted here because unique_ptr can delete Engine only where the type is complete.
CPolygonClipper::~CPolygonClipper() = default;

bool CPolygonClipper::Execute(const IntPathList& subject, const IntPathList& clip, IntPathList* result,
                              PolygonClipType type, PolygonFillRule subjectFill, PolygonFillRule clipFill) {
  ClipperLib::Clipper& clipper = engine_->clipper;
  ClipperLib::Paths solution;
  bool done = false;
  try {
    // The engine accumulates paths, so those of an earlier call would otherwise join this
    // operation.
    clipper.Clear();
    // Paths of fewer than three points are refused by the engine and add
    // nothing; that is not a failure.
    clipper.AddPaths(ToClipper(subject), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToClipper(clip), ClipperLib::ptClip, true);
    const ClipperLib::ClipType clipType = type == kClipUnion ? ClipperLib::ctUnion : ClipperLib::ctIntersection;
    done = clipper.Execute(clipType, solution, FillOf(subjectFill), FillOf(clipFill));
  } catch (const std::exception&) {
    done = false;
  } catch (...) {
    done = false;
  }
  // Drops the input paths now instead of holding them until the next call. `result` is first
  // touched below, so it may be the same list as `subject` or `clip`.
  clipper.Clear();
  if (!done) {
    result->clear();
    return false;
  }
  FromClipper(solution, result);
  return true;
}
