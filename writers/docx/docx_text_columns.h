#pragma once

// CDocxTextColumns: the column set of one band of a text frame. Its
// construction closes the columns of the band before it with a section
// paragraph; every column it hands out is a new pending column of the
// layout target.

#include <cstdint>
#include <memory>

#include "layout/export/text_targets.h"

class CDocxLayoutTarget;
class CDocxTextFrame;

class CDocxTextColumns final : public IFrameParagraphTarget,
                               public std::enable_shared_from_this<CDocxTextColumns> {
 public:
  explicit CDocxTextColumns(const std::shared_ptr<CDocxTextFrame>& frame);
  ~CDocxTextColumns() override = default;

  // Slots 0 to 3: stored only.
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return index_; }
  void SetZOrder(int32_t zOrder) override { index_ = zOrder; }
  // Slot 4: the next column (a new pending column); empty without target.
  std::shared_ptr<IBoxTarget> NewLineBox() override;

  std::shared_ptr<CDocxLayoutTarget> GetTarget() const;

 private:
  std::weak_ptr<CDocxTextFrame> frame_;
  LayoutRect bounds_;
  int32_t index_ = 0;
};
