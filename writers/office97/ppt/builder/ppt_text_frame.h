#pragma once

// CPptTextFrame: a text frame of a slide. It keeps its bounds only; each
// of its paragraph lines is a CPptTextFrameLine on the same slide.

#include <memory>

#include "layout/export/stored_bounds.h"
#include "layout/export/text_targets.h"

namespace ppt97 {

class CPptSlideDrawing;

class CPptTextFrame final : public CStoredBounds<ITextFrameTarget> {
 public:
  explicit CPptTextFrame(std::shared_ptr<CPptSlideDrawing> slide) : slide_(std::move(slide)) {}
  ~CPptTextFrame() override = default;

  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override;

 private:
  std::shared_ptr<CPptSlideDrawing> slide_;
};

}  // namespace ppt97
