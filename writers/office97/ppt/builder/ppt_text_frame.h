#pragma once

// CPptTextFrame: a text frame of a slide. It keeps its bounds only; each
// of its paragraph lines is a CPptTextFrameLine on the same slide.

#include <memory>

#include "layout/export/text_targets.h"

namespace ppt97 {

class CPptSlideDrawing;

class CPptTextFrame final : public ITextFrameTarget {
 public:
  explicit CPptTextFrame(std::shared_ptr<CPptSlideDrawing> slide) : slide_(std::move(slide)) {}
  ~CPptTextFrame() override = default;

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override;

 private:
  std::shared_ptr<CPptSlideDrawing> slide_;
  LayoutRect bounds_{};
};

}  // namespace ppt97
