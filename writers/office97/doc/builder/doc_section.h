#pragma once

// CDocSection: one band of columns of a text frame, in the main text's
// section that was current when it was made. Every column after the first
// begins after a paragraph mark and a column break, and the section's
// sprmSCcolumns counts the columns (minus one).

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

namespace doc97 {

class CDocLayoutPage;
class CDocTextFrame;
class CWordFile;
struct CTextSection;

class CDocSection final : public CStoredPlacement<IFrameParagraphTarget>,
                          public std::enable_shared_from_this<CDocSection> {
 public:
  explicit CDocSection(const std::shared_ptr<CDocTextFrame>& frame);
  ~CDocSection() override = default;

  // Slots 0 to 3: stored (CStoredPlacement).
  // Slot 4: the next column (a CDocContainer); empty when the document is
  // gone; std::bad_weak_ptr when the section is not held by a shared
  // pointer.
  std::shared_ptr<IBoxTarget> NewLineBox() override;

  // sprmSDxaColumns := spacing; nothing when the section record is gone.
  void SetColumnSpacing(int32_t spacing);

  std::shared_ptr<CWordFile> GetFile() const;
  std::shared_ptr<CDocLayoutPage> GetPage() const;
  std::shared_ptr<CTextSection> GetSectionRecord() const { return record_.lock(); }
  uint32_t GetColumnCount() const { return columnCount_; }

 private:
  std::weak_ptr<CDocTextFrame> frame_;
  std::weak_ptr<CTextSection> record_;
  uint32_t columnCount_ = 0;
};

}  // namespace doc97
