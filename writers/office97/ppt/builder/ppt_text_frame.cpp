/*
 * Makes frame lines that share the frame's slide; the frame keeps no list of them.
 */
#include "writers/office97/ppt/builder/ppt_text_frame.h"

#include "writers/office97/ppt/builder/ppt_text_frame_line.h"

namespace ppt97 {

std::shared_ptr<IFrameParagraphTarget> CPptTextFrame::NewParagraph() {
  return std::make_shared<CPptTextFrameLine>(slide_);
}

}  // namespace ppt97
