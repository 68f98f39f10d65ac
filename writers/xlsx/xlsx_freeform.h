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
#include "writers/pptx/dml/dml_freeform.h"
#include "writers/xlsx/xlsx_anchored_object.h"

namespace dml {
class CNonVisualDrawingProps;
class CXdrShape;
}  // namespace dml

// Slots 6, 8, 9 and 11 to 17 (cap, dash, colours, the path) come from
// CDmlFreeform.
class CXlsxFreeform : public CDmlFreeform<ISheetShapeTarget>, protected CXlsxAnchoredObject {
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
  // Slot 10: 0 transparent to 65535 opaque, as "a:alpha" of the fill
  // colour (alpha x 100000 / 65535); a shape without fill colour and
  // opacity 0 gets "a:noFill" instead of an empty solid fill.
  void SetFillOpacity(uint32_t opacity) override;
  void EndPath() override {}

  // The rectangle last given to SetBounds.
  LayoutRect GetRect() const { return bounds_; }

 private:
  std::shared_ptr<dml::CXdrShape> shape_;
  std::shared_ptr<dml::CNonVisualDrawingProps> properties_;
};
