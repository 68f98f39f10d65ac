#pragma once

// CHwpxGroup: a group of a page's drawing objects. No group element is
// written: its text lines become flowing paragraphs like all other text.

#include <memory>

#include "layout/export/layout_target.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxGroup : public ILayoutGroup {
 public:
  explicit CHwpxGroup(std::shared_ptr<CHwpxLayoutTarget> target) : target_(std::move(target)) {}

  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  void Finish() override {}

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
};

}  // namespace hwpx
