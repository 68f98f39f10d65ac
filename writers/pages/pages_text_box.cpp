#include "writers/pages/pages_text_box.h"

#include "writers/pages/pages_container.h"
#include "writers/pages/pages_layout_target.h"

namespace pages {

std::shared_ptr<IBoxTarget> CPagesTextBox::NewLineBox() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesContainer>(target) : nullptr;
}

}  // namespace pages
