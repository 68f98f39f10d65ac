#pragma once

// CHwpxRotatedText: a word run of a page (text set at an angle or placed
// word by word). Like all text of the document it becomes a flowing
// paragraph of the section when it is finished, without its position or
// rotation.

#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxRotatedText : public IWordRunTarget {
 public:
  explicit CHwpxRotatedText(std::shared_ptr<CHwpxLayoutTarget> target) : target_(std::move(target)) {}

  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetOpacity(float) override {}
  // Writes the paragraph; a second call writes nothing.
  void Finish() override;
  void SetText(const std::wstring& text) override { text_ = text; }
  void SetRotation(int32_t) override {}
  void SetFontSize(float points) override { fontSize_ = points; }
  void SetFontName(const std::wstring& name) override { fontName_ = name; }
  void SetBold(uint8_t bold) override { bold_ = bold; }
  void SetItalic(uint8_t italic) override { italic_ = italic; }

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
  std::wstring text_;
  std::wstring fontName_;
  float fontSize_ = 0;
  uint8_t color_[3] = {0, 0, 0};
  uint8_t bold_ = 0;
  uint8_t italic_ = 0;
  bool finished_ = false;
};

}  // namespace hwpx
