/*
 * Draws a filled rectangle as one coloured pixel stretched to size. Build asks RtfRectangleFillBox
 * whether the outline really is a rectangle, trims the box it returns to the page in twips and
 * stores it in the box members. WriteProperties then takes the size from those members and the
 * colour from the element, so it must run after they are set.
 */
#include "writers/web/rtf/rtf_fill_picture.h"

#include <algorithm>
#include <cmath>

#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_units.h"

bool RtfRectangleFillBox(const CRtfFreeShapeElement& shape, RtfPoint* topLeft, RtfPoint* bottomRight) {
  if (!(shape.noFill < 0.0001f) || shape.segments.empty()) return false;
  double x0 = shape.segments[0].start.first, y0 = shape.segments[0].start.second, x1 = x0, y1 = y0;
  for (const CRtfCurveSegment& segment : shape.segments) {
    for (const RtfPoint& p : {segment.start, segment.end}) {
      x0 = std::min<double>(x0, p.first);
      x1 = std::max<double>(x1, p.first);
      y0 = std::min<double>(y0, p.second);
      y1 = std::max<double>(y1, p.second);
    }
  }
  // The area test below compares with width times height, so both must be finite and above 0.
  if (!std::isfinite(x1 - x0) || !std::isfinite(y1 - y0) || !(x1 - x0 > 0) || !(y1 - y0 > 0)) return false;
  const double tolerance = 0.5;
  auto onEdge = [&](const RtfPoint& p) {
    return std::abs(p.first - x0) <= tolerance || std::abs(p.first - x1) <= tolerance ||
           std::abs(p.second - y0) <= tolerance || std::abs(p.second - y1) <= tolerance;
  };
  // Twice the signed area, by the shoelace formula. For corners (0,0), (100,0), (100,50) and
  // (0,50) the terms are 0, 5000, 5000 and 0, so half the sum is 5000, the whole 100 by 50 box.
  double area = 0;
  for (size_t i = 0; i < shape.segments.size(); ++i) {
    const CRtfCurveSegment& segment = shape.segments[i];
    // A curve (control points as the freeform writer takes them).
    if (segment.controls.size() >= 2 && !(segment.controls[0].first < 0.0001f)) return false;
    if (!onEdge(segment.start) || !onEdge(segment.end)) return false;
    // One figure: each segment starts where the one before ended.
    if (i > 0) {
      const RtfPoint& before = shape.segments[i - 1].end;
      if (std::abs(before.first - segment.start.first) > tolerance ||
          std::abs(before.second - segment.start.second) > tolerance)
        return false;
    }
    area += static_cast<double>(segment.start.first) * segment.end.second -
            static_cast<double>(segment.end.first) * segment.start.second;
  }
  // The closing side back to the first corner.
  const RtfPoint& first = shape.segments.front().start;
  const RtfPoint& last = shape.segments.back().end;
  area += static_cast<double>(last.first) * first.second - static_cast<double>(first.first) * last.second;
  // The drawing direction sets the sign, hence the absolute value. A triangle with its corners on
  // the box's edges passes onEdge, but its area of 2500 falls short of 99% of 5000.
  if (!(std::abs(area) / 2 >= 0.99 * (x1 - x0) * (y1 - y0))) return false;
  *topLeft = {static_cast<float>(x0), static_cast<float>(y0)};
  *bottomRight = {static_cast<float>(x1), static_cast<float>(y1)};
  return true;
}

void CRtfFillPicture::WriteProperties(const CRtfElement& element) {
  const auto& shape = static_cast<const CRtfFreeShapeElement&>(element);
  AddIntProperty("shapeType", 75);
  AddIntProperty("fBehindDocument", 1);
  // A bottom-up bitmap of one 24-bit pixel: its header, then blue, green,
  // red and a byte of row padding.
  const uint32_t color = shape.fillColor;
  // The fill colour has red in its low byte, so its bytes go out from the highest down: 0x102030
  // gives 10 20 30, then the padding.
  const unsigned char bytes[44] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0,
                                   0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   static_cast<unsigned char>((color >> 16) & 0xFF),
                                   static_cast<unsigned char>((color >> 8) & 0xFF),
                                   static_cast<unsigned char>(color & 0xFF), 0};
  text_ += "\n{\\sp{\\sn pib}{\\sv {\\pict\\dibitmap0\\picw1\\pich1\\picwgoal" + RtfIntToString(right_ - left_) +
           "\\pichgoal" + RtfIntToString(bottom_ - top_) + " ";
  AppendRtfHexBytes(bytes, sizeof bytes, &text_);
  text_ += "}}}";
}

void CRtfFillPicture::Build(const CRtfElement* element) {
  if (!element || element->GetType() != kRtfFreeShapeElement) return;
  const auto& shape = static_cast<const CRtfFreeShapeElement&>(*element);
  text_.clear();
  RtfPoint topLeft, bottomRight;
  if (!RtfRectangleFillBox(shape, &topLeft, &bottomRight)) return;
  const int64_t pageRight = ShapeTwips(pageWidth_), pageBottom = ShapeTwips(pageHeight_);
  // The box is trimmed here, where CRtfFillMetafile gives up instead: on a page 12240 twips wide,
  // a fill from 0 to 12240 becomes 1 to 12239.
  left_ = std::max<int64_t>(ShapeTwips(topLeft.first), 1);
  top_ = std::max<int64_t>(ShapeTwips(topLeft.second), 1);
  right_ = std::min<int64_t>(ShapeTwips(bottomRight.first), pageRight - 1);
  bottom_ = std::min<int64_t>(ShapeTwips(bottomRight.second), pageBottom - 1);
  // This also catches a rectangle wholly off the page, whose trimmed edges pass each other.
  if (right_ <= left_ || bottom_ <= top_) return;
  WriteShapeStart(static_cast<uint16_t>(shape.order & 0xFFFF));
  WriteProperties(shape);
  WriteShapeEnd();
}
