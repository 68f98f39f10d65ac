#pragma once

// CPptxFreeform: one vector path of the page as a "p:sp" with custom
// geometry: the path in the shape's own EMU space (the size of its box),
// its fill (or none) and its outline with width, cap, dash and colour.

#include <cstdint>
#include <memory>

#include "layout/export/graphic_targets.h"

namespace dml {
class CPath2D;
class CShapeProperties;
}  // namespace dml
namespace pml {
class CShape;
}

class CPptxFreeform : public IShapeTarget {
 public:
  // Writes the shape into `shape` with the id `id` ("Path" + id).
  CPptxFreeform(std::shared_ptr<pml::CShape> shape, uint64_t id);

  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  // The outline's width, clamped to 0..2.4 points.
  void SetLineWidth(float points) override;
  // 0 round, 2 flat, any other value square.
  void SetLineCap(int32_t cap) override;
  // 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, any other value solid.
  void SetDashStyle(int32_t style) override;
  // The fill's colour (replacing an earlier one).
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // The fill colour's alpha in thousandths of a percent; 0 without a fill
  // colour leaves the shape unfilled.
  void SetFillOpacity(uint32_t opacity) override;
  void SetLineColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Sets the path's size from the box set before.
  void ClearPath() override;
  void MoveTo(int32_t x, int32_t y) override;
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override;
  void LineTo(int32_t x, int32_t y) override;
  void ClosePath() override;
  void Commit() override {}

 private:
  std::shared_ptr<dml::CShapeProperties> ShapeProperties();

  std::shared_ptr<pml::CShape> shape_;
  std::shared_ptr<dml::CPath2D> path_;
  int32_t zOrder_ = 0;
  LayoutRect bounds_;
};
