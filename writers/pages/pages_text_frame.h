#pragma once

// CPagesTextFrame: the text frame of a page. No element of its own is
// written: every line box of its paragraphs becomes a text box.

#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

namespace pages {

class CPagesLayoutTarget;

class CPagesTextFrame : public CStoredPlacement<ITextFrameTarget> {
 public:
  explicit CPagesTextFrame(const std::shared_ptr<CPagesLayoutTarget>& target) : target_(target) {}

  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override;

 private:
  std::weak_ptr<CPagesLayoutTarget> target_;
};

}  // namespace pages
