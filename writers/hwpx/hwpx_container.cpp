#include "writers/hwpx/hwpx_container.h"

#include "writers/hwpx/hwpx_table.h"
#include "writers/hwpx/hwpx_text_body.h"

namespace hwpx {

std::shared_ptr<IWriterParagraph> CHwpxContainer::NewParagraph() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTextBody>(target_);
}

std::shared_ptr<ITableTarget> CHwpxContainer::NewTable() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTable>(target_);
}

}  // namespace hwpx
