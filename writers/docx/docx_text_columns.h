#pragma once

// CDocxTextColumns: the column set of one band of a text frame. Its
// construction closes the columns of the band before it with a section
// paragraph; every column it hands out is a new pending column of the
// layout target.

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

class CDocxLayoutTarget;
class CDocxTextFrame;

class CDocxTextColumns final : public CStoredPlacement<IFrameParagraphTarget>,
                               public std::enable_shared_from_this<CDocxTextColumns> {
 public:
  explicit CDocxTextColumns(const std::shared_ptr<CDocxTextFrame>& frame);
  ~CDocxTextColumns() override = default;

  // Slots 0 to 3: stored (CStoredPlacement).
  // Slot 4: the next column (a new pending column); empty without target.
  std::shared_ptr<IBoxTarget> NewLineBox() override;

  std::shared_ptr<CDocxLayoutTarget> GetTarget() const;

 private:
  std::weak_ptr<CDocxTextFrame> frame_;
};
