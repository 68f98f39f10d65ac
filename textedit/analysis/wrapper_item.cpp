/*
 * Delegates both answers to the line group; the order key checks for a null front child before
 * asking it for its own key.
 */
#include "textedit/analysis/wrapper_item.h"

#include "textedit/analysis/line_group.h"

namespace textedit::analysis {

int32_t CWrapperItem::GetOrderKey() const {
  if (!lineGroup_ || lineGroup_->children.empty() || !lineGroup_->children.front()) return 0;
  return lineGroup_->children.front()->GetOrderKey();
}

CPdfiumRect CWrapperItem::GetRect() const { return lineGroup_ ? lineGroup_->GetBounds() : CPdfiumRect(); }

}  // namespace textedit::analysis
