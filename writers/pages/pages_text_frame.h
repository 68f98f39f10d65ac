#pragma once

// CPagesTextFrame: the text frame of a page. No element of its own is
// written: every line box of its paragraphs becomes a text box.

#include <memory>

#include "layout/export/text_targets.h"

namespace pages {

class CPagesLayoutTarget;

class CPagesTextFrame : public ITextFrameTarget {
 public:
  explicit CPagesTextFrame(const std::shared_ptr<CPagesLayoutTarget>& target) : target_(target) {}

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override;

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
};

}  // namespace pages
