#pragma once

// CDocxTextLineBox: a text line of the page in an absolutely positioned
// VML text box ("#_x0000_t202"; a box with fill or outline writes that
// text box shape type beside it) whose v:textbox
// holds the line's paragraphs. Like the freeform shapes it takes its names
// from the document's drawing-object number and carries a v:shapetype
// beside its v:shape. The line's rotation and vertical flag choose the
// text box's layout flow.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"
#include "writers/ooxml/xml_node.h"

class CDocxLayoutTarget;
namespace vml {
class CShape;
class CTextbox;
}  // namespace vml
namespace wml {
class CTable;
class CTxbxContent;
}

class CDocxTextLineBox final : public ITextLineTarget {
 public:
  explicit CDocxTextLineBox(std::weak_ptr<CDocxLayoutTarget> target);
  CDocxTextLineBox(std::weak_ptr<CDocxLayoutTarget> target, const LayoutRect& groupBounds);
  ~CDocxTextLineBox() override = default;

  // Slots 0 to 3: the box in twips and the z-index; each rewrites the
  // geometry and the style.
  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zIndex_; }
  void SetZOrder(int32_t zOrder) override;
  // Slot 4: a new paragraph at the end of the text box; empty without one.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // Slots 5 to 8: rotation in degrees and vertical writing; each rewrites
  // the text box's layout flow.
  int32_t GetRotation() override { return rotation_; }
  void SetRotation(int32_t degrees) override;
  uint8_t IsVertical() override { return vertical_ ? 1 : 0; }
  void SetVertical(uint8_t vertical) override;
  // Slot 9: white leaves the box unfilled; any other colour fills it.
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 10: the fill's opacity (0..65535) as a VML fraction.
  void SetFillOpacity(uint32_t opacity) override;
  // Slots 11, 12: the rule around the line: stroked, strokecolor and
  // strokeweight in points.
  void SetRuleColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetRuleWidth(float points) override;

  // A new table at the end of the text box's content; empty without one.
  std::shared_ptr<wml::CTable> NewTable();
  // A group member whose text stays on one line: the box says that it
  // does not wrap.
  void KeepOnOneLine();

 private:
  void Place();
  void UpdateStyle();
  void UpdateLayoutFlow();
  CXmlNode Fill();
  // The box writes the text box shape type (o:spt 202, id "_x0000_t202")
  // before its shape; LibreOffice paints a text box's fill and outline only
  // on a type it finds in the document. Once per box.
  void UseOwnShapeType();

  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<vml::CShape> shape_;
  std::shared_ptr<vml::CShape> shapeType_;
  std::shared_ptr<vml::CTextbox> textBox_;
  std::shared_ptr<wml::CTxbxContent> content_;
  LayoutRect bounds_;
  LayoutRect groupBounds_;
  bool inGroup_ = false;
  // The box has a fill or a rule of its own: it keeps its size.
  bool filled_ = false;
  bool ruled_ = false;
  bool ownType_ = false;
  bool oneLine_ = false;
  int32_t zIndex_ = 0;
  bool vertical_ = false;
  int32_t rotation_ = 0;
  XmlNodeRecord* fill_ = nullptr;
};
