#pragma once

// CHwpxTextFrame: the text frame of a page. No frame element is written:
// its paragraphs flow into the section through the boxes it hands out.

#include <memory>

#include "layout/export/text_targets.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxTextFrame : public ITextFrameTarget {
 public:
  explicit CHwpxTextFrame(std::shared_ptr<CHwpxLayoutTarget> target) : target_(std::move(target)) {}

  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  // A new text box of the frame.
  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override;

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
};

}  // namespace hwpx
