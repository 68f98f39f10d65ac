#pragma once

// CDocLayoutPage: the builder of one page of a Word 97 document. Page
// attributes become section sprms of the main text's current section;
// while the page has no section of its own yet (`sectionStarted` false),
// an attribute that contradicts the section's value opens a new section
// first. Items are created as the element objects of this folder: a text
// line is a floating text box, a picture a floating picture, a shape a
// floating shape placed on the page, a text frame flows into the main text.
//
// The builder keeps only weak references to the target; `lastWasTable`
// follows the item created last on the page (also inside its frames).

#include <cstdint>
#include <memory>

#include "layout/export/running_line_target.h"
#include "layout/export/stored_page_setup.h"

namespace doc97 {

class CDocLayoutTarget;
class CWordFile;
struct CTextSection;

class CDocLayoutPage final : public CStoredPageSetup,
                             public IRunningLineTarget,
                             public std::enable_shared_from_this<CDocLayoutPage> {
 public:
  // `sectionStarted`: the page's attributes go into the current section
  // without checks (the first page, or a page whose section StartPage
  // opened). `leadingTwips`: the height of the paragraphs that stand in
  // front of the page's text in its section (the first page's hairline);
  // a horizontal page's sprmSDyaTop is that much less than its top
  // margin (not below 0), so that its text starts at the margin.
  CDocLayoutPage(const std::shared_ptr<CDocLayoutTarget>& target, bool sectionStarted, int32_t leadingTwips = 0);
  ~CDocLayoutPage() override = default;

  // Slots 0 to 7 (CStoredPageSetup): what was set last.
  // Slots 8 to 15: sprmSXaPage and sprmSYaPage, sprmSDxaLeft, sprmSDyaTop,
  // sprmSDxaRight, sprmSDyaBottom, sprmSDyaHdrTop, sprmSDyaHdrBottom,
  // sprmSTextFlow 1 (removed for a horizontal page); low 16 bits.
  void SetPageSize(const LayoutPageSize& size) override;
  void SetLeftMargin(int32_t value) override;
  void SetTopMargin(int32_t value) override;
  void SetRightMargin(int32_t value) override;
  void SetBottomMargin(int32_t value) override;
  void SetHeaderDistance(int32_t value) override;
  void SetFooterDistance(int32_t value) override;
  void SetVertical(uint8_t vertical) override;
  // Slots 16 to 22; empty without the target or its file object. Groups
  // are not made; a word run at an angle becomes a text box when it
  // finishes (`CDocWordRun`).
  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<ILayoutGroup> AddGroup() override { return nullptr; }
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override;
  std::shared_ptr<ITableTarget> AddTable() override;
  std::shared_ptr<IWordRunTarget> AddWordRun() override;

  // The page's running lines become its section's header and footer
  // stories; a footer's distance from the page's edge leaves its
  // paragraph's flow (a hairline) inside the bottom margin.
  void AddRunningLines(const std::vector<CTakenRunningLine>& lines) override;

  // The document; empty when the target or its file object is gone.
  std::shared_ptr<CWordFile> GetFile() const;
  std::shared_ptr<CDocLayoutTarget> GetTarget() const { return target_.lock(); }
  bool LastWasTable() const { return lastWasTable_; }
  // Any item of a column (paragraph, table, picture, shape) ends the
  // start of a section that a table's closing paragraph stands in front of.
  void SetLastWasTable(bool value) {
    lastWasTable_ = value;
    tableBeforeSection_ = false;
    flowStarted_ = true;
  }
  // An item of a column was made on the page (SetLastWasTable was called).
  bool FlowStarted() const { return flowStarted_; }
  // A table that starts the page's flow: a horizontal page's sprmSDyaTop
  // gives up `twips` more (half the table's top border, which readers set
  // below the row's top), not below 0; nothing on a page that shares the
  // section before it.
  void GiveUpTopMargin(int32_t twips);
  // The frame's current section began right behind a table, whose closing
  // paragraph stands in front of the section mark.
  bool TableBeforeSection() const { return tableBeforeSection_; }
  void SetTableBeforeSection(bool value) { tableBeforeSection_ = value; }
  bool SectionStarted() const { return sectionStarted_; }
  // The twips the section's top margin gives up to the paragraphs in front
  // of the page's text: at most the leading height and the top margin, 0 on
  // a vertical page.
  int32_t AbsorbedLeading() const;

 private:
  // The current section of the main text for an attribute of `code` set to
  // `value`: a new one when the page has none of its own and the current
  // one holds another value. Null without file or section.
  std::shared_ptr<CTextSection> SectionFor(uint16_t code, uint16_t value);
  template <typename SprmClass>
  void SetSectionValue(uint16_t value);
  // Writes sprmSDyaTop from the top margin, less the leading paragraphs'
  // height on a horizontal page.
  void WriteTopMargin();

  std::weak_ptr<CDocLayoutTarget> target_;
  bool sectionStarted_ = false;
  int32_t leadingTwips_ = 0;
  bool lastWasTable_ = true;
  bool tableBeforeSection_ = false;
  bool flowStarted_ = false;
  int32_t tableRaise_ = 0;
  // A shape was drawn or a picture made on the page: a later shape covers
  // it and is no page background. Shared with the page's shapes, which set
  // it when they commit.
  std::shared_ptr<bool> graphicDrawn_ = std::make_shared<bool>(false);
};

}  // namespace doc97
