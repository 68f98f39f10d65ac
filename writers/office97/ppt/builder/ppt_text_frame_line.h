#pragma once

// CPptTextFrameLine: one line of a text frame; it keeps its bounds, and
// each of its segments is a CPptContainer with a text box of its own.

#include <memory>

#include "layout/export/text_targets.h"

namespace ppt97 {

class CPptSlideDrawing;

class CPptTextFrameLine final : public IFrameParagraphTarget {
 public:
  explicit CPptTextFrameLine(std::shared_ptr<CPptSlideDrawing> slide) : slide_(std::move(slide)) {}
  ~CPptTextFrameLine() override = default;

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  // A new container, or null when the slide makes no more text boxes.
  std::shared_ptr<IBoxTarget> NewLineBox() override;

 private:
  std::shared_ptr<CPptSlideDrawing> slide_;
  LayoutRect bounds_{};
};

}  // namespace ppt97
