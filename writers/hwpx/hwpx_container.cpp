#include "writers/hwpx/hwpx_container.h"

#include "writers/hwpx/hwpx_text_body.h"

namespace hwpx {

std::shared_ptr<IWriterParagraph> CHwpxContainer::NewParagraph() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTextBody>(target_);
}

}  // namespace hwpx
