#pragma once

// CPptxContainer: a line box of a slide's text frame (one cell of a frame
// column). It writes no element of its own: the first paragraph asked of
// it makes one slide text box, placed at the box the line box had then,
// which takes all its paragraphs (and does not wrap when the line box
// holds single lines); its tables go onto the slide.

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

class ILayoutPage;

class CPptxContainer : public CStoredPlacement<IBoxTarget> {
 public:
  explicit CPptxContainer(std::shared_ptr<ILayoutPage> owner);

  // A further paragraph of the line box's text box, made at the first call
  // with the box, order and vertical flag set until then; empty when the
  // owner makes no text box (tried again at the next call).
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // A table of the slide.
  std::shared_ptr<ITableTarget> NewTable() override;
  void SetTrailingSpace(int32_t) override {}
  void SetVertical(uint8_t vertical) override { vertical_ = vertical; }
  void SetLineExtent(int32_t) override {}
  // Passed on to the text box when it is made.
  void SetSingleLine(uint8_t single) override { singleLine_ = single; }

 private:
  uint8_t vertical_ = 0;
  uint8_t singleLine_ = 0;
  std::shared_ptr<ILayoutPage> owner_;
  std::shared_ptr<ITextLineTarget> textBox_;
};
