#pragma once

// CRtfFreeShape: a freeform path (shapeType 0) from a freeform record: each
// cubic segment drawn as 21 vertices (its start, 19 points at t = 0.05 to
// 0.95, its end), relative to the record's box, as one open figure.

#include "writers/web/rtf/rtf_shape.h"

class CRtfFreeShape final : public CRtfShape {
 public:
  explicit CRtfFreeShape(CRtfRandom& random) : CRtfShape(0, random) {}
  void WriteProperties(const CRtfElement& element) override;
  void Build(const CRtfElement* element) override;

  // The 21 vertices of every segment, minus `origin`; a segment whose
  // first control point's x is below 0.0001 (the straight ones) has both
  // control points at the middle of its ends.
  static std::vector<RtfPoint> SegmentVertices(const std::vector<CRtfCurveSegment>& segments, const RtfPoint& origin);
};
