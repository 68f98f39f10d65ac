/*
 * Draws a freeform by sampling each segment as points on a cubic, then adds its fill and line
 * style. Build sets the box members from the record and writes the shape between WriteShapeStart
 * and WriteShapeEnd. WriteProperties gets the points from SegmentVertices relative to the record's
 * x and y, the same corner the box starts from.
 */
#include "writers/web/rtf/rtf_free_shape.h"

#include <cmath>

#include "writers/web/rtf/rtf_units.h"

std::vector<RtfPoint> CRtfFreeShape::SegmentVertices(const std::vector<CRtfCurveSegment>& segments,
                                                     const RtfPoint& origin) {
  std::vector<RtfPoint> vertices;
  vertices.reserve(segments.size() * 21);
  for (const CRtfCurveSegment& segment : segments) {
    const double x0 = segment.start.first, y0 = segment.start.second;
    const double x3 = segment.end.first, y3 = segment.end.second;
    // With both controls at the middle the cubic runs straight but unevenly: from 0 to 100, the
    // point at t = 0.05 is about 7.1, not 5, and the one at 0.5 is 50.
    double x1 = (x0 + x3) / 2, y1 = (y0 + y3) / 2, x2 = x1, y2 = y1;
    if (segment.controls.size() >= 2 && !(segment.controls[0].first < 0.0001f)) {
      x1 = segment.controls[0].first;
      y1 = segment.controls[0].second;
      x2 = segment.controls[1].first;
      y2 = segment.controls[1].second;
    }
    auto add = [&](double x, double y) {
      vertices.emplace_back(static_cast<float>(x - origin.first), static_cast<float>(y - origin.second));
    };
    // The ends are added as given, not computed, so where one segment ends and the next starts the
    // same point appears twice.
    add(x0, y0);
    for (int i = 1; i <= 19; ++i) {
      const double t = i * 0.05, u = 1 - t;
      add(u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
          u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3);
    }
    add(x3, y3);
  }
  return vertices;
}

void CRtfFreeShape::WriteProperties(const CRtfElement& element) {
  const auto& shape = static_cast<const CRtfFreeShapeElement&>(element);
  const std::vector<RtfPoint> vertices = SegmentVertices(shape.segments, {shape.x, shape.y});
  AddIntProperty("fFlipH", 0);
  AddIntProperty("fFlipV", 0);
  AddIntProperty("shapeType", 0);
  AddIntProperty("rotation", 0);
  AddIntProperty("geoRight", ShapeTwips(shape.width));
  AddIntProperty("geoBottom", ShapeTwips(shape.height));
  AddIntProperty("shapePath", 4);
  AddVertices("pVerticies", vertices, {0.0f, 0.0f});
  WriteSegmentInfo(static_cast<int32_t>(vertices.size()), false);
  AddIntProperty("fFillOK", 1);
  AddIntProperty("fFilled", 1);
  AddIntProperty("fillColor", shape.fillColor);
  // Above 0.9999 the fill stays on with opacity 0; in between, a noFill of 0.25 gives 0.75 * 65536
  // = 49152; at 0.0001 or less no opacity is written.
  if (shape.noFill > 0.9999f) {
    AddIntProperty("fillOpacity", 0);
  } else if (shape.noFill > 0.0001f) {
    // A translucent fill: its opacity in 65536ths.
    AddIntProperty("fillOpacity", static_cast<int64_t>(std::lround((1.0 - shape.noFill) * 65536.0)));
  }
  // A point is 12700 English Metric Units, so a width of 2 becomes 25400.
  AddIntProperty("lineWidth", static_cast<int64_t>(shape.lineWidth) * 12700);
  AddIntProperty("lineColor", shape.strokeColor);
  AddIntProperty("lineDashing", shape.dashStyle);
  if (shape.noStroke > 0.9999f) {
    AddIntProperty("fLine", 0);
  } else {
    AddIntProperty("fLine", 1);
    AddIntProperty("lineColor", shape.strokeColor);
  }
  AddIntProperty("lineType", 0);
  AddIntProperty("fArrowheadsOK", 1);
  AddIntProperty("fBehindDocument", 1);
}

void CRtfFreeShape::Build(const CRtfElement* element) {
  if (!element || element->GetType() != kRtfFreeShapeElement) return;
  const auto& shape = static_cast<const CRtfFreeShapeElement&>(*element);
  left_ = ShapeTwips(shape.x);
  top_ = ShapeTwips(shape.y);
  // Added as double, so that a large x does not cost the sum its fraction through float rounding.
  right_ = ShapeTwips(static_cast<double>(shape.x) + shape.width);
  bottom_ = ShapeTwips(static_cast<double>(shape.y) + shape.height);
  WriteShapeStart(static_cast<uint16_t>(shape.order & 0xFFFF));
  WriteProperties(shape);
  WriteShapeEnd();
}
