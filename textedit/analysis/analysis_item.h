#pragma once

// The interface of every analysis item: a line item (one text line of a
// block) or a wrapper item (a line group turned back into an item).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"

namespace textedit::analysis {

class CLineGroup;

// The item type that marks a wrapper item; line items report 0 or 1.
inline constexpr int32_t kWrapperItemType = 2;

// Operations in slot order.
class CAnalysisItem {
 public:
  // slot 0
  virtual int32_t GetItemType() const = 0;
  // slot 1: the item's place in content order.
  virtual int32_t GetOrderKey() const = 0;
  // slot 2: the item's rectangle in the block's frame.
  virtual CPdfiumRect GetRect() const = 0;
  // slot 3
  virtual void SetLineGroup(const std::shared_ptr<CLineGroup>& group) = 0;
  // slot 4: empty for an item that is not a wrapper.
  virtual std::shared_ptr<CLineGroup> GetLineGroup() const = 0;
  // slot 5
  virtual ~CAnalysisItem() = default;
};

using AnalysisItemList = std::vector<std::shared_ptr<CAnalysisItem>>;

}  // namespace textedit::analysis
