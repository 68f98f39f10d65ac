#pragma once

// CDocxTextPathShape: a line of text outside the page's text frames (a
// word run: rotated or slanted text) as a VML WordArt shape
// ("#_x0000_t136") whose v:textpath carries the text, font and size,
// positioned on the page and turned by the run's rotation.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"
#include "writers/ooxml/xml_node.h"

class CDocxLayoutTarget;
namespace vml {
class CShape;
class CTextpath;
}  // namespace vml

class CDocxTextPathShape final : public IWordRunTarget {
 public:
  // Places the shape in a w:pict of the anchor paragraph's current run;
  // without an anchor paragraph the object writes nothing.
  explicit CDocxTextPathShape(std::weak_ptr<CDocxLayoutTarget> target);
  ~CDocxTextPathShape() override = default;

  // Slots 0 to 3: the box in twips and the z-index.
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zIndex_; }
  void SetZOrder(int32_t zOrder) override { zIndex_ = zOrder; }
  // Slots 8, 9: the v:fill colour and opacity (0.0 to 1.0).
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetOpacity(float opacity) override;
  // Slot 11: the shape's and the text path's style.
  void Finish() override;
  // Slot 12: the text path's string.
  void SetText(const std::wstring& text) override;
  // Slots 13 to 17: kept for the style.
  void SetRotation(int32_t degrees) override { rotation_ = degrees; }
  void SetFontSize(float points) override { fontSize_ = points; }
  void SetFontName(const std::wstring& name) override { fontFamily_ = name; }
  void SetBold(uint8_t bold) override { bold_ = bold != 0; }
  void SetItalic(uint8_t italic) override { italic_ = italic != 0; }

  // The outline, which no export slot sets: stroked with its colour, its
  // weight in points.
  void SetStrokeColor(uint8_t red, uint8_t green, uint8_t blue);
  void SetStrokeWeight(float points);

 private:
  CXmlNode Fill();

  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<vml::CShape> shape_;
  std::shared_ptr<vml::CTextpath> textPath_;
  LayoutRect bounds_;
  int32_t zIndex_ = 0;
  XmlNodeRecord* fill_ = nullptr;
  std::wstring fontFamily_;
  float fontSize_ = 0.0f;
  int32_t rotation_ = 0;
  bool bold_ = false;
  bool italic_ = false;
};
