#pragma once

// CPdfiumGlyphOutline: the outline of one glyph as a point list, in em
// units (text space at font size 1, y up). The point flags are those of
// page paths, so the page stage turns an outline into path data by copying
// the points: 6 starts a figure, 2 draws a line to the point, 4 marks one
// of three Bezier points, and bit 1 closes the figure after the point.

#include <cstdint>
#include <vector>

struct PdfiumGlyphPoint {
  static constexpr uint8_t kCloseFigure = 0x01;
  static constexpr uint8_t kLineTo = 0x02;
  static constexpr uint8_t kBezierTo = 0x04;
  static constexpr uint8_t kMoveTo = 0x06;
  static constexpr uint8_t kTypeMask = 0x06;

  float x = 0.0f;
  float y = 0.0f;
  uint8_t flags = kMoveTo;

  bool operator==(const PdfiumGlyphPoint& other) const = default;
};

class CPdfiumGlyphOutline {
 public:
  const std::vector<PdfiumGlyphPoint>& GetPoints() const { return points_; }
  bool IsEmpty() const { return points_.empty(); }

  // Building: a figure starts with MoveTo; CloseFigure marks its last point.
  void MoveTo(float x, float y) { points_.push_back({x, y, PdfiumGlyphPoint::kMoveTo}); }
  void LineTo(float x, float y) { points_.push_back({x, y, PdfiumGlyphPoint::kLineTo}); }
  void BezierTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    points_.push_back({x1, y1, PdfiumGlyphPoint::kBezierTo});
    points_.push_back({x2, y2, PdfiumGlyphPoint::kBezierTo});
    points_.push_back({x3, y3, PdfiumGlyphPoint::kBezierTo});
  }
  void CloseFigure() {
    if (!points_.empty()) points_.back().flags |= PdfiumGlyphPoint::kCloseFigure;
  }

 private:
  std::vector<PdfiumGlyphPoint> points_;
};
