#pragma once

// CPptxGroup: a group shape of the slide ("p:grpSp") whose child space
// equals the slide's, so its text lines, shapes and pictures keep their
// slide coordinates.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"
#include "layout/export/stored_placement.h"

class CPptxSlidePart;

namespace pml {
class CGroupShape;
}

class CPptxGroup : public CStoredPlacement<ILayoutGroup> {
 public:
  // Writes the group's non-visual properties ("Group" + id) and its empty
  // group properties into `group`.
  CPptxGroup(std::shared_ptr<pml::CGroupShape> group, std::shared_ptr<CPptxSlidePart> slide, uint64_t id);

  // The group's transform and child transform, both from `bounds`.
  void SetBounds(const LayoutRect& bounds) override;
  // Members appended to the group, empty without the group element.
  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  void Finish() override {}

 private:
  std::shared_ptr<CPptxSlidePart> slide_;
  std::shared_ptr<pml::CGroupShape> group_;
};
