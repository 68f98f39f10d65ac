#pragma once

// CXlsxFreeform: a vector path of a sheet, a custom-geometry shape
// ("xdr:sp" with "a:custGeom") in its own anchor, with its outline (width
// clamped to 0 to 2.4 points, cap, dash, colour), its fill colour and
// opacity, the theme references of a drawn shape and an empty centred
// text body. Path coordinates are EMU in the shape's own space, whose
// extent is the shape's size.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"
#include "writers/xlsx/xlsx_anchored_object.h"

namespace dml {
class CNonVisualDrawingProps;
class CPath2D;
class CXdrShape;
}  // namespace dml

class CXlsxFreeform : public ISheetShapeTarget, protected CXlsxAnchoredObject {
 public:
  CXlsxFreeform(std::shared_ptr<dml::CXdrAnchor> anchor, std::shared_ptr<CXlsxDrawingPart> drawing);

  // Slot 0: keeps the rectangle; the size in "xdr:ext" and the transform.
  void SetBounds(const LayoutRect& bounds) override;
  // Slots 2 to 4.
  void SetName(const std::wstring& name) override;
  void SetId(uint64_t id) override;
  void SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) override;
  // Slot 5: "w" in EMU of the width clamped to 0 to 2.4 points.
  void SetLineWidth(float points) override;
  // Slot 6: 0 "rnd", 2 "flat", any other code "sq".
  void SetLineCap(int32_t cap) override;
  // Slot 8: 1 "sysDash", 2 "sysDot", 3 "sysDashDot", 4 "sysDashDotDot",
  // any other code "solid".
  void SetDashStyle(int32_t style) override;
  // Slot 9: the fill's RRGGBB colour.
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 10: 0 transparent to 65535 opaque, as "a:alpha" of the fill
  // colour (alpha x 100000 / 65535); a shape without fill colour and
  // opacity 0 gets "a:noFill" instead of an empty solid fill.
  void SetFillOpacity(uint32_t opacity) override;
  // Slot 11: the outline's RRGGBB colour.
  void SetLineColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 12: the path's "w" and "h" from the kept rectangle.
  void ClearPath() override;
  // Slots 13 to 17: path commands appended in call order.
  void MoveTo(int32_t x, int32_t y) override;
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override;
  void LineTo(int32_t x, int32_t y) override;
  void ClosePath() override;
  void EndPath() override {}

  // The rectangle last given to SetBounds.
  LayoutRect GetRect() const { return rect_; }

 private:
  LayoutRect rect_;
  std::shared_ptr<dml::CXdrShape> shape_;
  std::shared_ptr<dml::CNonVisualDrawingProps> properties_;
  std::shared_ptr<dml::CPath2D> path_;
};
