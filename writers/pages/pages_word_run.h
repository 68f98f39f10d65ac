#pragma once

// CPagesWordRun: a line of rotated text, written through a text line of
// its own as one text box holding one span. The text colour styles the
// span (the box gets no fill); the opacity is the box's, kept as the
// fraction it is.

#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"

namespace pages {

class CPagesLayoutTarget;
class CPagesTextLine;

class CPagesWordRun : public IWordRunTarget {
 public:
  explicit CPagesWordRun(const std::shared_ptr<CPagesLayoutTarget>& target);

  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override;
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetOpacity(float opacity) override;
  void Finish() override;
  void SetText(const std::wstring& text) override { text_ = text; }
  void SetRotation(int32_t degrees) override;
  void SetFontSize(float points) override { fontSize_ = points; }
  void SetFontName(const std::wstring& name) override { fontName_ = name; }
  void SetBold(uint8_t bold) override { bold_ = bold; }
  void SetItalic(uint8_t italic) override { italic_ = italic; }

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
  std::shared_ptr<CPagesTextLine> line_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
  std::wstring text_;
  std::wstring fontName_;
  float fontSize_ = 0;
  uint8_t bold_ = 0, italic_ = 0;
  uint8_t color_[3] = {0, 0, 0};
  bool hasColor_ = false;
};

}  // namespace pages
