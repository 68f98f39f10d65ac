#pragma once

// CPptxTextFrame: the text frame of a slide. It writes no element of its
// own: its paragraphs (CPptxTextFrameColumn) hand out line boxes
// (CPptxContainer), which make the slide's text boxes and tables.

#include <cstdint>
#include <memory>

#include "layout/export/text_targets.h"

class ILayoutPage;

class CPptxTextFrame : public ITextFrameTarget {
 public:
  explicit CPptxTextFrame(std::shared_ptr<ILayoutPage> owner);

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override;

 private:
  std::shared_ptr<ILayoutPage> owner_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
};
