#pragma once

// CPagesTextBox: a paragraph of a text frame; each of its line boxes is a
// container of its own.

#include <memory>

#include "layout/export/text_targets.h"

namespace pages {

class CPagesLayoutTarget;

class CPagesTextBox : public IFrameParagraphTarget {
 public:
  explicit CPagesTextBox(const std::shared_ptr<CPagesLayoutTarget>& target) : target_(target) {}

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  // Null when the target is gone.
  std::shared_ptr<IBoxTarget> NewLineBox() override;

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
};

}  // namespace pages
