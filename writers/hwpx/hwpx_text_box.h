#pragma once

// CHwpxTextBox: one block of a text frame. It keeps its bounds only to give
// them back, and hands out a content container per line box.

#include <memory>

#include "layout/export/stored_bounds.h"
#include "layout/export/text_targets.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxTextBox : public CStoredBounds<IFrameParagraphTarget> {
 public:
  explicit CHwpxTextBox(std::shared_ptr<CHwpxLayoutTarget> target) : target_(std::move(target)) {}

  // A new container; null without a layout target.
  std::shared_ptr<IBoxTarget> NewLineBox() override;

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
};

}  // namespace hwpx
