#pragma once

// CPolygonClipper: one reusable polygon clipping engine over integer
// polygons. Every operation clears it first, so a single instance serves
// every clip and union of an analysis.

#include <memory>

#include "hostapi/base/polygon_helpers.h"

class CPolygonClipper {
 public:
  CPolygonClipper();
  ~CPolygonClipper();
  CPolygonClipper(const CPolygonClipper&) = delete;
  CPolygonClipper& operator=(const CPolygonClipper&) = delete;

  // The `type` operation of the closed `subject` paths with the closed
  // `clip` paths under the two fill rules, into `result` (replaced). False,
  // with `result` empty, when the engine fails.
  bool Execute(const IntPathList& subject, const IntPathList& clip, IntPathList* result, PolygonClipType type,
               PolygonFillRule subjectFill, PolygonFillRule clipFill);

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};
