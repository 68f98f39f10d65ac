#pragma once

// CDocxShapeGroup: a group of the page's pictures, shapes and text lines
// as one v:group "group<n>" in a w:pict of the anchor paragraph's current
// run (which gets a w:rPr with w:noProof), positioned on the page; its
// members are shapes in the group's own coordinate space of hundredths of
// a point, starting at 0,0.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"

class CDocxLayoutTarget;
namespace vml {
class CGroup;
}

class CDocxShapeGroup final : public ILayoutGroup {
 public:
  explicit CDocxShapeGroup(std::weak_ptr<CDocxLayoutTarget> target);
  ~CDocxShapeGroup() override = default;

  // Slots 0 to 3: the group's box in twips and its z-index.
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zIndex_; }
  void SetZOrder(int32_t zOrder) override { zIndex_ = zOrder; }
  // Slots 6 to 8: members placed relative to the group's left and top;
  // empty once the target is gone.
  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  // Slot 9: the coordinate size and the style of the v:group.
  void Finish() override;

  // The group's turn about its centre, clockwise degrees (0..359); 0
  // writes none.
  void SetRotation(int32_t degrees) { rotation_ = degrees; }

  const std::shared_ptr<vml::CGroup>& GetElement() const { return group_; }

 private:
  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<vml::CGroup> group_;
  LayoutRect bounds_;
  int32_t zIndex_ = 0;
  int32_t rotation_ = 0;
};
