#pragma once

// Figures of curve segments for the tests of the RTF fill writers.

#include <vector>

#include "writers/web/rtf/rtf_elements.h"

namespace rtf_test {

// A circle of radius `r` round (cx, cy) as four cubic quarters, device y.
inline std::vector<CRtfCurveSegment> Circle(float cx, float cy, float r) {
  const float k = 0.5522847f * r;
  return {{{cx + r, cy}, {cx, cy + r}, {{cx + r, cy + k}, {cx + k, cy + r}}},
          {{cx, cy + r}, {cx - r, cy}, {{cx - k, cy + r}, {cx - r, cy + k}}},
          {{cx - r, cy}, {cx, cy - r}, {{cx - r, cy - k}, {cx - k, cy - r}}},
          {{cx, cy - r}, {cx + r, cy}, {{cx + k, cy - r}, {cx + r, cy - k}}}};
}

}  // namespace rtf_test
