#pragma once

// PPTTextParagraphProperties: the setters of one paragraph run, reached by
// its position in the StyleTextPropAtom's paragraph-run list so that it
// stays valid while more runs are appended. Lengths arrive in master units
// and go into the fields' 16 bits unchecked; spacing is stored negated (an
// absolute spacing in master units).

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/paragraph_properties_base.h"
#include "writers/office97/officeart/style_text_prop.h"

namespace ppt97 {

class PPTTextParagraphProperties final : public CParagraphPropertiesBase {
 public:
  PPTTextParagraphProperties(std::shared_ptr<StyleTextPropAtom> atom, size_t index);
  ~PPTTextParagraphProperties() override = default;

  // Slot 0: mask 0x800, textAlignment.
  void SetAlignment(int32_t alignment) override;
  // Slot 6: mask 0x1000, lineSpacing = -spacing.
  void SetFrameLineSpacing(int32_t spacing) override;
  // Slot 7: mask 0x2000, spaceBefore = -space.
  void SetFrameSpaceBefore(int32_t space) override;
  // Slot 12: mask 0x100, leftMargin; a positive margin also sets the indent
  // (mask 0x400).
  void SetFrameLeftIndent(int32_t indent) override;
  // Slot 14: the paragraph run has no right margin; the value is kept for
  // the box (see CPptTextBox::FinishRecords).
  void SetFrameRightIndent(int32_t indent) override { rightIndent_ = indent; }
  // Slot 16: mask 0x200000, textDirection.
  void SetRightToLeft(int32_t rightToLeft) override;
  // Slot 17: mask 0x400; indent = value + leftMargin when the left margin
  // is set, else value (16-bit sum).
  void SetFirstLineIndent(int32_t indent) override;
  // Slot 22: a tab from `from` to a left stop at `to` (master units from
  // the paragraph's left margin): the stop goes into the paragraph run
  // (mask 0x100000, type 0, in order, one per position, at most
  // kMaxTabStops) and the tab is kept for the box, which writes the stops
  // Impress reads or turns the tab into `spaces` spaces (see
  // CPptTextBox::SettleTabs). A stop outside 0..32767 or past kMaxTabStops
  // keeps no stop (the box then takes the spaces).
  void AddTab(int32_t from, int32_t to, int32_t spaces) override;
  static constexpr size_t kMaxTabStops = 64;
  struct Tab {
    int32_t from;
    int32_t to;
    int32_t spaces;
  };
  // The tabs in the order of the paragraph's text.
  const std::vector<Tab>& GetTabs() const { return tabs_; }
  void ClearTabs();

  // Setters the exporters do not reach: mask 0x8000 defaultTabSize; mask
  // 0x10000 fontAlign (3, 0, 2, 1 for 1 to 4, else 0); mask 0x4000
  // spaceAfter = -space.
  void SetDefaultTabSize(int32_t size);
  void SetFontAlign(int32_t align);
  void SetSpaceAfter(int32_t space);
  void SetCharCount(uint32_t count);
  TextPFRun& GetTextRun();
  int32_t GetRightIndent() const { return rightIndent_; }
  // Whether the paragraph run is justified (textAlignment 3).
  bool IsJustified();

 private:
  std::shared_ptr<StyleTextPropAtom> atom_;
  size_t index_;
  int32_t rightIndent_ = 0;
  std::vector<Tab> tabs_;
};

}  // namespace ppt97
