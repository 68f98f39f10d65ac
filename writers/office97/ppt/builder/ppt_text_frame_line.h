#pragma once

// CPptTextFrameLine: one line of a text frame; it keeps its bounds, and
// each of its segments is a CPptContainer with a text box of its own.

#include <memory>

#include "layout/export/stored_bounds.h"
#include "layout/export/text_targets.h"

namespace ppt97 {

class CPptSlideDrawing;

class CPptTextFrameLine final : public CStoredBounds<IFrameParagraphTarget> {
 public:
  explicit CPptTextFrameLine(std::shared_ptr<CPptSlideDrawing> slide) : slide_(std::move(slide)) {}
  ~CPptTextFrameLine() override = default;

  // A new container, or null when the slide makes no more text boxes.
  std::shared_ptr<IBoxTarget> NewLineBox() override;

 private:
  std::shared_ptr<CPptSlideDrawing> slide_;
};

}  // namespace ppt97
