#pragma once

// CPptxParagraphFormat: the properties ("a:pPr") of a paragraph of slide
// text, as the page export fills them: alignment, line pitch and space
// before, side and first-line indents, direction, numbering and bullets.

#include <cstdint>
#include <memory>

#include "layout/export/paragraph_properties_base.h"

namespace dml {
class CTableCellProperties;
class CTextParagraphProperties;
}  // namespace dml

class CPptxParagraphFormat : public CParagraphPropertiesBase {
 public:
  // `inCell`: the paragraph of a table cell, which takes no right indent
  // and no hanging first line; its left indent is the text's inset from
  // the cell's edge, which the layout keeps narrow enough for the cell's
  // widest line.
  // `cellTop`: the properties of the cell whose first paragraph this is,
  // `cellHeight` its height in EMU; the space before becomes the cell's
  // top margin instead (Impress sets no space above the first paragraph
  // of a box).
  explicit CPptxParagraphFormat(std::shared_ptr<dml::CTextParagraphProperties> properties, bool inCell = false,
                                std::shared_ptr<dml::CTableCellProperties> cellTop = nullptr,
                                int64_t cellHeight = 0);

  // "algn" for the codes 0 to 6 (left, centre, right, justified,
  // distributed, Thai distributed, justified low); nothing for others.
  void SetAlignment(int32_t alignment) override;
  // Exact line pitch and space before in hundredths of a point
  // ("a:spcPts", clamped to 0..158400); a cell's first paragraph writes
  // its space before as the cell's "marT" in EMU where the space and the
  // line's pitch leave room in the cell; in a cell they fill, the space
  // stays in the paragraph (a margin there makes Impress grow the row).
  void SetFrameLineSpacing(int32_t spacing) override;
  void SetFrameSpaceBefore(int32_t space) override;
  // "marL" / "marR" in EMU, only for values of 1 and more (at most 56
  // inches).
  void SetFrameLeftIndent(int32_t indent) override;
  void SetFrameRightIndent(int32_t indent) override;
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
  std::shared_ptr<dml::CTableCellProperties> cellTop_;
  int64_t cellHeight_ = 0;
  int32_t space_ = 0;
  int32_t pitch_ = 0;
  // Writes the cell's top margin from the space before and the pitch.
  void SetCellTop();
};
