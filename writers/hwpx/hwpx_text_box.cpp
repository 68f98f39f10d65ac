/*
 * Passes the shared layout target on to each container it makes.
 */
#include "writers/hwpx/hwpx_text_box.h"

#include "writers/hwpx/hwpx_container.h"

namespace hwpx {

std::shared_ptr<IBoxTarget> CHwpxTextBox::NewLineBox() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxContainer>(target_);
}

}  // namespace hwpx
