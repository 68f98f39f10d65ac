#pragma once

// CDmlFreeformGeometry: the DrawingML side of a freeform shape that every
// Office writer draws a page's vector paths with: the shape's properties
// made a freeform's (custom geometry with one path in the shape's own EMU
// space, a solid fill, an outline), the outline's width, cap, dash and
// colour, the fill's colour and alpha, the path commands, and the empty
// centred text body such a shape carries.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"

namespace dml {
class CPath2D;
class CShapeProperties;
class CTextBody;
class CTextCharacterProperties;
}  // namespace dml

class CDmlFreeformGeometry {
 public:
  // Makes `properties` those of a freeform and adds its one path; nothing
  // is written later for null properties.
  void Start(std::shared_ptr<dml::CShapeProperties> properties);
  // The shape's properties; null before Start.
  const std::shared_ptr<dml::CShapeProperties>& Properties() const { return properties_; }

  // The outline's "w" in EMU.
  void SetOutlineWidth(uint32_t emu);
  // The codes of CShapeProperties' freeform style: cap, dash, colours.
  void SetLineCap(int32_t cap);
  void SetDashStyle(int32_t style);
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue);
  void SetLineColor(uint8_t red, uint8_t green, uint8_t blue);
  // The fill colour's alpha (100000 opaque); no fill for a fill without
  // colour when `transparent`.
  void SetFillAlpha(uint32_t alpha, bool transparent);

  // The path's "w" and "h": |x2 - x1| and |y1 - y2| of the shape's box.
  void SizePath(const LayoutRect& box);
  // Path commands, appended in call order.
  void MoveTo(int32_t x, int32_t y);
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
  void LineTo(int32_t x, int32_t y);
  void ClosePath();

  // Fills `body` as a freeform's: "a:bodyPr" rtlCol "0" anchor "ctr",
  // "a:lstStyle" and one centred paragraph with its end properties, which
  // it answers (null when they could not be made or `body` is null).
  static std::shared_ptr<dml::CTextCharacterProperties> WriteEmptyText(const std::shared_ptr<dml::CTextBody>& body);

 private:
  std::shared_ptr<dml::CShapeProperties> properties_;
  std::shared_ptr<dml::CPath2D> path_;
};
