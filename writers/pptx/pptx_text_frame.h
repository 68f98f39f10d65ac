#pragma once

// The text frame of a slide and the objects below it. A text frame writes
// no element of its own: its paragraphs hand out line boxes, and the first
// paragraph asked of a line box makes one slide text box, placed at the
// box the line box had then, which takes all the line box's paragraphs.
// Tables of a line box go onto the slide.

#include <cstdint>
#include <memory>

#include "layout/export/text_targets.h"

class ILayoutPage;

// A line box (one cell of a frame column).
class CPptxContainer : public IBoxTarget {
 public:
  explicit CPptxContainer(std::shared_ptr<ILayoutPage> owner);

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  // A further paragraph of the line box's text box, made at the first call
  // with the box, order and vertical flag set until then; empty when the
  // owner makes no text box (tried again at the next call).
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // A table of the slide.
  std::shared_ptr<ITableTarget> NewTable() override;
  void SetTrailingSpace(int32_t) override {}
  void SetVertical(uint8_t vertical) override { vertical_ = vertical; }
  void SetLineExtent(int32_t) override {}

 private:
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
  uint8_t vertical_ = 0;
  std::shared_ptr<ILayoutPage> owner_;
  std::shared_ptr<ITextLineTarget> textBox_;
};

// A paragraph (column) of the frame.
class CPptxTextFrameColumn : public IFrameParagraphTarget {
 public:
  explicit CPptxTextFrameColumn(std::shared_ptr<ILayoutPage> owner);

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  std::shared_ptr<IBoxTarget> NewLineBox() override;

 private:
  std::shared_ptr<ILayoutPage> owner_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
};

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
