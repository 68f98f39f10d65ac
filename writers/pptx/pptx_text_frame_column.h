#pragma once

// CPptxTextFrameColumn: a paragraph (column) of a slide's text frame,
// which hands out line boxes (CPptxContainer).

#include <cstdint>
#include <memory>

#include "layout/export/text_targets.h"

class ILayoutPage;

class CPptxTextFrameColumn : public IFrameParagraphTarget {
 public:
  explicit CPptxTextFrameColumn(std::shared_ptr<ILayoutPage> owner);

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  std::shared_ptr<IBoxTarget> NewLineBox() override;

 private:
  std::shared_ptr<ILayoutPage> owner_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
};
