#include "writers/pptx/pptx_text_frame_column.h"

#include "writers/pptx/pptx_container.h"

CPptxTextFrameColumn::CPptxTextFrameColumn(std::shared_ptr<ILayoutPage> owner) : owner_(std::move(owner)) {}

std::shared_ptr<IBoxTarget> CPptxTextFrameColumn::NewLineBox() {
  return std::make_shared<CPptxContainer>(owner_);
}
