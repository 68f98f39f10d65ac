#pragma once

// A paragraph of slide text ("a:p") and its properties ("a:pPr"), as the
// page export fills them. A paragraph of a slide text box can carry links
// (it knows its slide); one of a table cell cannot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/text_targets.h"

class CDmlTextRun;
class CPptxSlidePart;

namespace dml {
class CTextParagraph;
class CTextParagraphProperties;
}  // namespace dml

class CPptxParagraphFormat : public IParagraphProperties {
 public:
  // `inCell`: the paragraph of a table cell, which takes no side indents
  // (the cell's width is the text's; an indent would narrow its lines
  // below the words' widths) and no hanging first line.
  explicit CPptxParagraphFormat(std::shared_ptr<dml::CTextParagraphProperties> properties, bool inCell = false);

  // "algn" for the codes 0 to 6 (left, centre, right, justified,
  // distributed, Thai distributed, justified low); nothing for others.
  void SetAlignment(int32_t alignment) override;
  // Exact line pitch and space before in hundredths of a point
  // ("a:spcPts", clamped to 0..158400).
  void SetFrameLineSpacing(int32_t spacing) override;
  void SetFrameSpaceBefore(int32_t space) override;
  void SetBoxSpaceBefore(int32_t) override {}
  void SetBoxLineSpacing(int32_t) override {}
  // "marL" / "marR" in EMU, only for values of 1 and more (at most 56
  // inches).
  void SetFrameLeftIndent(int32_t indent) override;
  void SetBoxLeftIndent(int32_t) override {}
  void SetFrameRightIndent(int32_t indent) override;
  void SetBoxRightIndent(int32_t) override {}
  // "rtl" "1" or "0".
  void SetRightToLeft(int32_t rightToLeft) override;
  // "indent" in EMU, negative for a hanging first line (within 56 inches
  // either way).
  void SetFirstLineIndent(int32_t indent) override;
  // "a:buAutoNum" of the label's list format, with "startAt" when the
  // start value is not 0; true when it was written.
  bool SetNumbering(std::shared_ptr<CNumberingLabel> label) override;
  // "a:buChar" with the label's bullet text; true when it was written.
  bool SetBullet(std::shared_ptr<CBulletLabel> label) override;

 private:
  std::shared_ptr<dml::CTextParagraphProperties> properties_;
  bool inCell_ = false;
};

class CPptxParagraph : public IWriterParagraph {
 public:
  // `slide` is empty for paragraphs that cannot carry links.
  // `inCell`: a table cell's paragraph (see CPptxParagraphFormat).
  CPptxParagraph(std::shared_ptr<dml::CTextParagraph> paragraph, std::shared_ptr<CPptxSlidePart> slide,
                 bool inCell = false);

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
};
