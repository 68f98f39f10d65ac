#pragma once

// CHwpxContainer: the content container of a text box. Its paragraphs are
// text bodies of the section; its geometry is not written.

#include <memory>

#include "layout/export/text_targets.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxContainer : public IBoxTarget {
 public:
  explicit CHwpxContainer(std::shared_ptr<CHwpxLayoutTarget> target) : target_(std::move(target)) {}

  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  // A text body at the end of the section.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // A table in the flow of the section.
  std::shared_ptr<ITableTarget> NewTable() override;
  void SetTrailingSpace(int32_t) override {}
  void SetVertical(uint8_t) override {}
  void SetLineExtent(int32_t) override {}

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
};

}  // namespace hwpx
