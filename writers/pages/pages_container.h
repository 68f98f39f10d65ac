#pragma once

// CPagesContainer: one line box of a text frame, written through a text
// line of its own: its bounds place the text box, and every paragraph of
// the box goes into that text box.

#include <memory>

#include "layout/export/text_targets.h"

namespace pages {

class CPagesLayoutTarget;
class CPagesTextLine;

class CPagesContainer : public IBoxTarget {
 public:
  explicit CPagesContainer(const std::shared_ptr<CPagesLayoutTarget>& target);

  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override;
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // A table of its own, placed with its bounds.
  std::shared_ptr<ITableTarget> NewTable() override;
  void SetTrailingSpace(int32_t) override {}
  void SetVertical(uint8_t vertical) override;
  void SetLineExtent(int32_t) override {}

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
  std::shared_ptr<CPagesTextLine> line_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
};

}  // namespace pages
