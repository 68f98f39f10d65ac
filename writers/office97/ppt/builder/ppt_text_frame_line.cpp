/*
 * Makes a new text box on the slide for each segment and hands it to a container; without a slide
 * or a box the result is null.
 */
#include "writers/office97/ppt/builder/ppt_text_frame_line.h"

#include "writers/office97/ppt/builder/ppt_container.h"
#include "writers/office97/ppt/builder/ppt_slide_drawing.h"
#include "writers/office97/ppt/builder/ppt_text_box.h"

namespace ppt97 {

std::shared_ptr<IBoxTarget> CPptTextFrameLine::NewLineBox() {
  if (!slide_) return nullptr;
  auto textBox = slide_->CreateTextBox();
  if (!textBox) return nullptr;
  return std::make_shared<CPptContainer>(slide_, std::move(textBox));
}

}  // namespace ppt97
