#pragma once

// CPptxTextFrame: the text frame of a slide. It writes no element of its
// own: its paragraphs (CPptxTextFrameColumn) hand out line boxes
// (CPptxContainer), which make the slide's text boxes and tables.

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

class ILayoutPage;

class CPptxTextFrame : public CStoredPlacement<ITextFrameTarget> {
 public:
  explicit CPptxTextFrame(std::shared_ptr<ILayoutPage> owner);

  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override;

 private:
  std::shared_ptr<ILayoutPage> owner_;
};
