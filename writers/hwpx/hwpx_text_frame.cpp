/*
 * Makes text boxes on the shared layout target, but only while that target has a package.
 */
#include "writers/hwpx/hwpx_text_frame.h"

#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_text_box.h"

namespace hwpx {

std::shared_ptr<IFrameParagraphTarget> CHwpxTextFrame::NewParagraph() {
  if (!target_ || !target_->GetPackage()) return nullptr;
  return std::make_shared<CHwpxTextBox>(target_);
}

}  // namespace hwpx
