#pragma once

// CDocxContainer: one column of a text frame's band. Its paragraphs and
// in-flow tables go to the end of the body; the space after the column and
// its width go into the layout target's last pending column.

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

class CDocxLayoutTarget;
class CDocxTextColumns;

class CDocxContainer final : public CStoredPlacement<IBoxTarget> {
 public:
  // Starts the column with a body paragraph, from the second column on
  // holding a column break.
  explicit CDocxContainer(const std::shared_ptr<CDocxTextColumns>& columns);
  ~CDocxContainer() override = default;

  // Slots 0 to 3: stored (CStoredPlacement).
  // Slot 4: the column's first paragraph, then new body paragraphs.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // Slot 7: an in-flow table at the end of the body.
  std::shared_ptr<ITableTarget> NewTable() override;
  // Slot 8: the space after the column (w:space of its w:col).
  void SetTrailingSpace(int32_t space) override;
  // Slot 9: nothing.
  void SetVertical(uint8_t) override {}
  // Slot 10: the column's width (w:w of its w:col).
  void SetLineExtent(int32_t extent) override;

 private:
  std::shared_ptr<CDocxLayoutTarget> GetTarget() const;

  std::weak_ptr<CDocxTextColumns> columns_;
  uint32_t paragraphs_ = 0;
  // The container's first paragraph is the page's first body paragraph
  // (its anchor).
  bool onPageAnchor_ = false;
};
