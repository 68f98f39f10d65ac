#pragma once

// CDocTextFrame: a text frame of a Word 97 page. Its text flows into the
// main text; every section after the frame's first begins after a
// paragraph mark and a continuous section break.

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

namespace doc97 {

class CDocLayoutPage;
class CWordFile;

class CDocTextFrame final : public CStoredPlacement<ITextFrameTarget>,
                            public std::enable_shared_from_this<CDocTextFrame> {
 public:
  explicit CDocTextFrame(const std::shared_ptr<CDocLayoutPage>& page) : page_(page) {}
  ~CDocTextFrame() override = default;

  // Slots 0 to 3: stored (CStoredPlacement).
  // Slot 4: the next section (a CDocSection); empty when the document is
  // gone; std::bad_weak_ptr when the frame is not held by a shared pointer.
  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override;

  std::shared_ptr<CDocLayoutPage> GetPage() const { return page_.lock(); }
  std::shared_ptr<CWordFile> GetFile() const;
  uint32_t GetSectionCount() const { return sectionCount_; }

 private:
  std::weak_ptr<CDocLayoutPage> page_;
  uint32_t sectionCount_ = 0;
};

}  // namespace doc97
