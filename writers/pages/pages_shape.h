/*
 * Splits the calls of a shape between two helpers: outline commands go to the path builder, while
 * colours, line width, bounds and order go to the drawable builder base. Bounds and order are also
 * kept here for the getters. Nothing is written before Commit.
 */
#pragma once

// CPagesShape: a vector shape of a page, written as sf:drawable-shape
// with its outline when Commit comes; coordinates arrive in hundredths of
// a point from the shape's top-left corner.

#include <memory>

#include "layout/export/graphic_targets.h"
#include "writers/pages/pages_drawable_builder.h"
#include "writers/pages/pages_path_builder.h"

namespace pages {

class CPagesShape : public IShapeTarget, public CPagesDrawableBuilder {
 public:
  explicit CPagesShape(const std::shared_ptr<CPagesLayoutTarget>& target) : CPagesDrawableBuilder(target) {}

  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override;
  void SetLineWidth(float points) override { SetDrawableStrokeWidth(points); }
  // Ignored, as the style sheet gives its strokes a butt cap.
  void SetLineCap(int32_t) override {}
  void SetDashStyle(int32_t) override {}
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override { SetDrawableFill(red, green, blue); }
  void SetFillOpacity(uint32_t opacity) override;
  void SetLineColor(uint8_t red, uint8_t green, uint8_t blue) override { SetDrawableStroke(red, green, blue); }
  // Drops the outline alone; colours, bounds and order stay.
  void ClearPath() override { path_.Clear(); }
  // The division keeps the fraction: 1250 becomes 12.5 points.
  void MoveTo(int32_t x, int32_t y) override { path_.MoveTo(x / 100.0, y / 100.0); }
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override;
  void LineTo(int32_t x, int32_t y) override { path_.LineTo(x / 100.0, y / 100.0); }
  void ClosePath() override { path_.Close(); }
  // The path is not cleared afterwards, so a second Commit writes the same outline again unless
  // ClearPath comes between.
  void Commit() override;

  const std::string& GetPathText() const { return path_.GetText(); }

 private:
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
  CPagesPathBuilder path_;
};

}  // namespace pages
