#pragma once

// CPagesTextLine: one line of text of a page, written as one text box
// drawable. The box is placed with the geometry and graphic records as
// they stand when the first paragraph is asked for; every paragraph of the
// line goes into that box's text.

#include <memory>

#include "layout/export/text_targets.h"
#include "writers/ooxml/xml_node.h"
#include "writers/pages/pages_drawable_builder.h"

namespace pages {

class CPagesTextLine : public ITextLineTarget, public CPagesDrawableBuilder {
 public:
  explicit CPagesTextLine(const std::shared_ptr<CPagesLayoutTarget>& target) : CPagesDrawableBuilder(target) {}

  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override;
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  int32_t GetRotation() override { return rotation_; }
  void SetRotation(int32_t degrees) override;
  uint8_t IsVertical() override { return vertical_; }
  void SetVertical(uint8_t vertical) override { vertical_ = vertical; }
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override { SetDrawableFill(red, green, blue); }
  void SetFillOpacity(uint32_t opacity) override;
  void SetRuleColor(uint8_t red, uint8_t green, uint8_t blue) override { SetDrawableStroke(red, green, blue); }
  void SetRuleWidth(float points) override { SetDrawableStrokeWidth(points); }

  // The box's opacity, 0.0 to 1.0.
  void SetOpacity(float opacity) { SetDrawableOpacity(opacity); }
  // The text box's sf:text-body, written at the first call.
  CXmlNode GetTextBoxElement();

 private:
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
  int32_t rotation_ = 0;
  uint8_t vertical_ = 0;
  CXmlNode textBody_;
  bool boxWritten_ = false;
};

}  // namespace pages
