#include "writers/pages/pages_text_frame.h"

#include "writers/pages/pages_layout_target.h"
#include "writers/pages/pages_text_box.h"

namespace pages {

std::shared_ptr<IFrameParagraphTarget> CPagesTextFrame::NewParagraph() {
  return std::make_shared<CPagesTextBox>(target_.lock());
}

}  // namespace pages
