#pragma once

// CPagesTextBox: a paragraph of a text frame; each of its line boxes is a
// container of its own.

#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

namespace pages {

class CPagesLayoutTarget;

class CPagesTextBox : public CStoredPlacement<IFrameParagraphTarget> {
 public:
  explicit CPagesTextBox(const std::shared_ptr<CPagesLayoutTarget>& target) : target_(target) {}

  // Null when the target is gone.
  std::shared_ptr<IBoxTarget> NewLineBox() override;

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
};

}  // namespace pages
