#pragma once

// CPptxParagraph: a paragraph of slide text ("a:p") as the page export
// fills it, with its properties (CPptxParagraphFormat) and runs. A
// paragraph of a slide text box can carry links (it knows its slide); one
// of a table cell cannot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/text_targets.h"

class CDmlTextRun;
class CPptxSlidePart;

namespace dml {
class CTextParagraph;
class CTableCellProperties;
}  // namespace dml

class CPptxParagraph : public IWriterParagraph {
 public:
  // `slide` is empty for paragraphs that cannot carry links.
  // `inCell`: a table cell's paragraph; `cellTop`: the properties of the
  // cell whose first paragraph this is (see CPptxParagraphFormat).
  CPptxParagraph(std::shared_ptr<dml::CTextParagraph> paragraph, std::shared_ptr<CPptxSlidePart> slide,
                 bool inCell = false, std::shared_ptr<dml::CTableCellProperties> cellTop = nullptr,
                 int64_t cellHeight = 0);

  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  // The paragraph's "a:pPr" (its first child) with an end mark after it;
  // once per paragraph, empty afterwards.
  std::shared_ptr<IParagraphProperties> NewProperties() override;
  // A further run.
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override;
  // A further run carrying a link; empty without a slide.
  std::shared_ptr<IWriterHyperlink> NewHyperlink() override;
  // One carriage return.
  std::wstring GetEndText() override { return L"\r"; }
  // The end mark after the last run, with the last run's size and fonts;
  // nothing for a paragraph without runs.
  std::shared_ptr<void> Finish() override;

  const std::vector<std::shared_ptr<CDmlTextRun>>& GetRuns() const { return runs_; }

 private:
  std::shared_ptr<CDmlTextRun> AppendRun();

  std::shared_ptr<CPptxSlidePart> slide_;
  std::shared_ptr<dml::CTextParagraph> paragraph_;
  std::vector<std::shared_ptr<CDmlTextRun>> runs_;
  int32_t zOrder_ = 0;
  bool inCell_ = false;
  std::shared_ptr<dml::CTableCellProperties> cellTop_;
  int64_t cellHeight_ = 0;
};
