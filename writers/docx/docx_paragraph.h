#pragma once

// CDocxParagraph: the page export's paragraph object over one w:p (a body
// paragraph of a text frame, a table cell's paragraph or the paragraph of
// a text line box). It hands out the paragraph's properties, its runs
// (plain, or enclosed-character fields) and its hyperlinks.

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

class CDocxLayoutTarget;
namespace wml {
class CParagraph;
}

class CDocxParagraph final : public CStoredPlacement<IWriterParagraph>,
                             public std::enable_shared_from_this<CDocxParagraph> {
 public:
  CDocxParagraph(std::weak_ptr<CDocxLayoutTarget> target, std::shared_ptr<wml::CParagraph> element);
  ~CDocxParagraph() override = default;

  // Slots 0 to 3: stored (CStoredPlacement).
  // Slot 4: the writer of the paragraph's w:pPr (std::bad_weak_ptr when
  // the paragraph is not held by a shared pointer).
  std::shared_ptr<IParagraphProperties> NewProperties() override;
  // Slot 5: a run; for an enclosure code other than 0 the run is the
  // instruction of a field between a begin and an end marker run.
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override;
  // Slot 6: a w:hyperlink at the end of the paragraph.
  std::shared_ptr<IWriterHyperlink> NewHyperlink() override;
  // Slot 8: the paragraph mark gets no properties object.
  std::shared_ptr<void> Finish() override { return nullptr; }

  const std::shared_ptr<wml::CParagraph>& GetElement() const { return element_; }
  // The paragraph's properties set a space before.
  void MarkSpaceBefore() { spaceBefore_ = true; }

 private:
  // Before the first run or hyperlink: a column break that opened the
  // paragraph goes into a paragraph of its own (SeparateColumnBreak), and
  // a column's first text without a space before lands right below the
  // column's opening (LandColumnStart).
  void BeforeContent();

  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<wml::CParagraph> element_;
  bool hasContent_ = false;
  bool spaceBefore_ = false;
};
