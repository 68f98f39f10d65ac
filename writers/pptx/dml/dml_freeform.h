#pragma once

// CDmlFreeform: a freeform shape target of either page export interface
// (`Target`: the slide side's IShapeTarget or the sheet side's
// ISheetShapeTarget) whose outline, fill colours and path go straight to
// the shared DrawingML freeform geometry. The writer makes the shape,
// calls `geometry_.Start` with its properties, keeps the box in `bounds_`
// and writes what differs between the writers: bounds, line width and
// fill opacity.

#include <cstdint>

#include "layout/export/layout_target.h"
#include "writers/pptx/dml/dml_freeform_geometry.h"

template <class Target>
class CDmlFreeform : public Target {
 public:
  // 0 round, 2 flat, any other value square.
  void SetLineCap(int32_t cap) override { geometry_.SetLineCap(cap); }
  // 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, any other value solid.
  void SetDashStyle(int32_t style) override { geometry_.SetDashStyle(style); }
  // The fill's and the outline's RRGGBB colour (replacing earlier ones).
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override { geometry_.SetFillColor(red, green, blue); }
  void SetLineColor(uint8_t red, uint8_t green, uint8_t blue) override { geometry_.SetLineColor(red, green, blue); }
  // The path's size from the box kept last.
  void ClearPath() override { geometry_.SizePath(bounds_); }
  // Path commands in the shape's own EMU space, appended in call order.
  void MoveTo(int32_t x, int32_t y) override { geometry_.MoveTo(x, y); }
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override {
    geometry_.CurveTo(x1, y1, x2, y2, x3, y3);
  }
  void LineTo(int32_t x, int32_t y) override { geometry_.LineTo(x, y); }
  void ClosePath() override { geometry_.ClosePath(); }

 protected:
  CDmlFreeformGeometry geometry_;
  LayoutRect bounds_;
};
