#pragma once

// CHwpxTextLine: a stand-alone line of a page. Its position, rotation,
// fill and rule are not written: every text body it hands out becomes one
// flowing paragraph of the section.

#include <memory>

#include "layout/export/text_targets.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxTextLine : public ITextLineTarget {
 public:
  explicit CHwpxTextLine(std::shared_ptr<CHwpxLayoutTarget> target) : target_(std::move(target)) {}

  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  // A new paragraph at the end of the section.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  void SetRotation(int32_t) override {}
  void SetVertical(uint8_t) override {}
  void SetFillColor(uint8_t, uint8_t, uint8_t) override {}
  void SetRuleColor(uint8_t, uint8_t, uint8_t) override {}
  void SetRuleWidth(float) override {}

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
};

}  // namespace hwpx
