#pragma once

// CHwpxShape: a drawn path of a page, written as hp:curve in a paragraph
// of its own and placed on the paper at its bounds. Line-tos give LINE
// segments and a cubic's three point pairs CURVE segments, in HWPUNIT
// from the shape's top-left corner; every later move starts a further
// hp:curve with the same size, place and line. Only the stroke width,
// colour and round or flat caps carry over; the fill, shadow, position and
// comment are written when the builder is released; the first bounds or
// line width makes the element.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/graphic_targets.h"
#include "writers/hwpx/owpml/curve.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxShape : public IShapeTarget {
 public:
  explicit CHwpxShape(std::shared_ptr<CHwpxLayoutTarget> target);
  ~CHwpxShape() override;
  CHwpxShape(const CHwpxShape&) = delete;
  CHwpxShape& operator=(const CHwpxShape&) = delete;

  // Writes the offset, sizes, flip, rotation centre, matrices and hp:sz;
  // a second call appends a second set.
  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  // Appends an hp:lineShape with the width in HWPUNIT (points x 100).
  void SetLineWidth(float points) override;
  // 0 (round) gives endCap "ROUND", every other cap "FLAT".
  void SetLineCap(int32_t cap) override;
  void SetDashStyle(int32_t) override {}
  void SetFillColor(uint8_t, uint8_t, uint8_t) override {}
  void SetFillOpacity(uint32_t) override {}
  // The colour and fixed line attributes of the last hp:lineShape; nothing
  // before a line width.
  void SetLineColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void ClearPath() override {}
  void MoveTo(int32_t x, int32_t y) override;
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override;
  void LineTo(int32_t x, int32_t y) override;
  // A LINE back to the subpath's start when the path is not there.
  void ClosePath() override;
  void Commit() override {}

 private:
  enum PointKind : uint32_t { kMove = 0, kCurve = 1, kLine = 2 };
  struct PathPoint {
    uint32_t kind = kMove;
    int32_t x = 0;
    int32_t y = 0;
  };

  // The first bounds or line width makes the paragraph, run and hp:curve,
  // so a shape the exporter drops before then leaves nothing.
  void MakeCurve();
  void AddPoint(uint32_t kind, int32_t x, int32_t y);
  // A new paragraph with a run holding a new hp:curve; empty without a
  // package.
  owpml::CCurve NewCurve();
  void WriteBounds(owpml::CCurve& curve) const;
  void WriteLineColor(const owpml::CLineShape& line) const;
  // The fill, shadow, segments of points [begin, end), position, margin
  // and comment.
  void Finish(owpml::CCurve& curve, size_t begin, size_t end) const;

  std::shared_ptr<CHwpxLayoutTarget> target_;
  bool made_ = false;
  owpml::CCurve curve_;
  owpml::CLineShape line_;
  LayoutRect bounds_;
  bool hasBounds_ = false;
  bool hasLineWidth_ = false;
  int32_t lineWidth_ = 0;
  bool hasLineColor_ = false;
  uint8_t color_[3] = {0, 0, 0};
  int32_t cap_ = 2;
  std::vector<PathPoint> points_;
  size_t subpathStart_ = 0;
};

}  // namespace hwpx
