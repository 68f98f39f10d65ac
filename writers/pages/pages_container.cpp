#include "writers/pages/pages_container.h"

#include "writers/pages/pages_table.h"
#include "writers/pages/pages_text_line.h"

namespace pages {

CPagesContainer::CPagesContainer(const std::shared_ptr<CPagesLayoutTarget>& target)
    : target_(target), line_(target ? std::make_shared<CPagesTextLine>(target) : nullptr) {}

void CPagesContainer::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  if (line_) line_->SetBounds(bounds);
}

void CPagesContainer::SetZOrder(int32_t zOrder) {
  zOrder_ = zOrder;
  if (line_) line_->SetZOrder(zOrder);
}

std::shared_ptr<IWriterParagraph> CPagesContainer::NewParagraph() {
  return line_ ? line_->NewParagraph() : nullptr;
}

std::shared_ptr<ITableTarget> CPagesContainer::NewTable() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesTable>(target) : nullptr;
}

void CPagesContainer::SetVertical(uint8_t vertical) {
  if (line_) line_->SetVertical(vertical);
}

}  // namespace pages
