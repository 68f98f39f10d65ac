#pragma once

// CPagesGroup: a group of a page. No element of its own is written: its
// members become separate drawables of the page.

#include <memory>

#include "layout/export/layout_target.h"

namespace pages {

class CPagesLayoutTarget;

class CPagesGroup : public ILayoutGroup {
 public:
  explicit CPagesGroup(const std::shared_ptr<CPagesLayoutTarget>& target) : target_(target) {}

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  void Finish() override {}

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
};

}  // namespace pages
