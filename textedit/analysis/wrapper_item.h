#pragma once

// A wrapper item: a line group that a grouping stage hands on as an item.

#include <memory>

#include "textedit/analysis/analysis_item.h"

namespace textedit::analysis {

class CWrapperItem : public CAnalysisItem {
 public:
  explicit CWrapperItem(const std::shared_ptr<CLineGroup>& group = {}) : lineGroup_(group) {}

  int32_t GetItemType() const override { return kWrapperItemType; }
  // The first child's key; 0 without line group or children.
  int32_t GetOrderKey() const override;
  // The line group's bounds; the zero rectangle without line group.
  CPdfiumRect GetRect() const override;
  void SetLineGroup(const std::shared_ptr<CLineGroup>& group) override { lineGroup_ = group; }
  std::shared_ptr<CLineGroup> GetLineGroup() const override { return lineGroup_; }

 private:
  std::shared_ptr<CLineGroup> lineGroup_;
};

}  // namespace textedit::analysis
