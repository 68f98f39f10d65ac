#include "writers/hwpx/hwpx_layout_page.h"

#include "writers/hwpx/hwpx_text_line.h"

namespace hwpx {

std::shared_ptr<ITextLineTarget> CHwpxLayoutPage::AddTextLine() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTextLine>(target_);
}

}  // namespace hwpx
