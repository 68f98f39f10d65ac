#include "writers/pptx/pptx_text_frame.h"

#include "writers/pptx/pptx_text_frame_column.h"

CPptxTextFrame::CPptxTextFrame(std::shared_ptr<ILayoutPage> owner) : owner_(std::move(owner)) {}

std::shared_ptr<IFrameParagraphTarget> CPptxTextFrame::NewParagraph() {
  return std::make_shared<CPptxTextFrameColumn>(owner_);
}
