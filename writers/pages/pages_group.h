#pragma once

// CPagesGroup: a group of a page. No element of its own is written: its
// members become separate drawables of the page.

#include <memory>

#include "layout/export/layout_target.h"
#include "layout/export/stored_placement.h"

namespace pages {

class CPagesLayoutTarget;

class CPagesGroup : public CStoredPlacement<ILayoutGroup> {
 public:
  explicit CPagesGroup(const std::shared_ptr<CPagesLayoutTarget>& target) : target_(target) {}

  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  void Finish() override {}

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
};

}  // namespace pages
