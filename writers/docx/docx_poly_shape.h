#pragma once

// CDocxPolyShape: a path of the page as a VML freeform shape: a
// v:shapetype "polygon<n>" carrying the path text and its coordinate size
// in hundredths of a point, and a v:shape "ZT_polygon<n>" of that type
// carrying position, size, stroke and fill. <n> is the document's running
// drawing-object number. On the page the two sit in a w:pict of their own
// in the anchor paragraph's current run; in a group they are members of
// the group's v:group.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"
#include "writers/ooxml/xml_node.h"

class CDocxLayoutTarget;
namespace vml {
class CShape;
}

class CDocxPolyShape final : public IShapeTarget {
 public:
  explicit CDocxPolyShape(std::weak_ptr<CDocxLayoutTarget> target);
  CDocxPolyShape(std::weak_ptr<CDocxLayoutTarget> target, const LayoutRect& groupBounds);
  ~CDocxPolyShape() override = default;

  // Slots 0 to 3: the box in twips and the z-index.
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zIndex_; }
  void SetZOrder(int32_t zOrder) override { zIndex_ = zOrder; }
  // Slot 6: strokeweight in points.
  void SetLineWidth(float points) override;
  // Slots 7 to 9 on the shape's v:stroke: endcap 0 round, 1 square, other
  // flat; joinstyle 1 bevel, 2 miter, other round; dashstyle 1 dash, 2 dot,
  // 3 dashdot, 4 shortdashdotdot, other solid.
  void SetLineCap(int32_t cap) override;
  void SetLineJoin(int32_t join) override;
  void SetDashStyle(int32_t style) override;
  // Slots 10, 11 on the v:fill: the colour "#RRGGBB" and the opacity, a
  // value of 0..65535 written as a VML fraction ("65535f" opaque).
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetFillOpacity(uint32_t opacity) override;
  // Slot 12: strokecolor.
  void SetLineColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slots 13 to 17: the path in twips from the box's top-left corner.
  void ClearPath() override { path_.clear(); }
  void MoveTo(int32_t x, int32_t y) override;
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override;
  void LineTo(int32_t x, int32_t y) override;
  void ClosePath() override { path_ += 'x'; }
  // Slot 18: ends the path ("e") and writes geometry and style.
  void Commit() override;

  const std::string& GetPath() const { return path_; }

 private:
  void Place();
  CXmlNode Fill();
  CXmlNode Stroke() const;
  void AppendPoint(int32_t x, int32_t y);

  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<vml::CShape> shape_;
  std::shared_ptr<vml::CShape> shapeType_;
  LayoutRect bounds_;
  LayoutRect groupBounds_;
  bool inGroup_ = false;
  int32_t zIndex_ = 0;
  std::string path_;
  XmlNodeRecord* fill_ = nullptr;
};
