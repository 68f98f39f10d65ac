/*
 * Translates the layout's paragraph settings into DrawingML paragraph properties, limiting values
 * to fixed ranges on the way. Most setters write straight to properties_ and do nothing without
 * it. The space above the first paragraph of a cell is different: it can become the cell's top
 * margin or stay in the paragraph, depending on the line spacing and the cell height. Both values
 * are therefore remembered, and SetCellTop decides again when either changes.
 */
#include "writers/pptx/pptx_paragraph_format.h"

#include <algorithm>

#include "writers/ooxml/xml_text.h"
#include "writers/pptx/dml/table.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"

namespace {

constexpr int32_t kMaxSpacingPoints = 158400;  // hundredths of a point
constexpr int32_t kMaxTextMargin = 51206400;   // 56 inches in EMU
constexpr int32_t kMaxBulletStart = 32767;
constexpr int32_t kEmuPerSpacingUnit = 127;  // EMU per hundredth of a point
constexpr int64_t kCellTopRoom = 25400;       // two points in EMU

// The automatic numbering scheme of a list-number format code.
dml::TextAutonumberScheme SchemeForFormat(uint32_t format) {
  switch (format) {
    case 38:  // chineseCounting
      return dml::TextAutonumberScheme::kEa1JpnChsDbPeriod;
    case 56:  // hindiNumbers
      return dml::TextAutonumberScheme::kHindiNumPeriod;
    case 60:  // thaiCounting
      return dml::TextAutonumberScheme::kThaiNumPeriod;
    default:
      return dml::TextAutonumberScheme::kArabicPlain;
  }
}

void SetSpacingPoints(const std::shared_ptr<dml::CTextSpacing>& spacing, int32_t value) {
  // Clamping comes before the unsigned cast, so a negative spacing becomes 0 instead of a huge
  // number.
  if (spacing) spacing->SetSpcPts(static_cast<uint32_t>(std::clamp(value, 0, kMaxSpacingPoints)));
}

}  // namespace

CPptxParagraphFormat::CPptxParagraphFormat(std::shared_ptr<dml::CTextParagraphProperties> properties, bool inCell,
                                           std::shared_ptr<dml::CTableCellProperties> cellTop, int64_t cellHeight)
    : properties_(std::move(properties)), inCell_(inCell), cellTop_(std::move(cellTop)), cellHeight_(cellHeight) {}

// Needs cellTop_, which both callers check. A space of 600 and a pitch of 1200 give 76200 and
// 152400 EMU; with the two points of room that is 254000. A cell 254000 high keeps the space in
// the paragraph, while one 300000 high gets a top margin of 76200. Each branch undoes the other's
// setting, so the space is never counted twice when the choice changes.
void CPptxParagraphFormat::SetCellTop() {
  const int64_t space = static_cast<int64_t>(std::clamp(space_, 0, kMaxSpacingPoints)) * kEmuPerSpacingUnit;
  const int64_t pitch = static_cast<int64_t>(std::clamp(pitch_, 0, kMaxSpacingPoints)) * kEmuPerSpacingUnit;
  // A cell that the space and the line fill, to within two points, keeps
  // the space in its paragraph: a top margin there makes Impress grow the
  // row.
  if (space + pitch + kCellTopRoom >= cellHeight_) {
    cellTop_->SetMarT(0);
    if (properties_) SetSpacingPoints(properties_->AddSpcBef(), space_);
    return;
  }
  if (properties_) properties_->RemoveChildren("a:spcBef");
  cellTop_->SetMarT(static_cast<int32_t>(space));
}
void CPptxParagraphFormat::SetAlignment(int32_t alignment) {
  static constexpr dml::TextAlignType kAlignments[] = {
      dml::TextAlignType::kL,    dml::TextAlignType::kCtr,      dml::TextAlignType::kR,
      dml::TextAlignType::kJust, dml::TextAlignType::kDist,     dml::TextAlignType::kThaiDist,
      dml::TextAlignType::kJustLow};
  // Values outside 0 to 6 leave the alignment as it was; 3, for example, selects kJust.
  if (properties_ && alignment >= 0 && alignment < 7) properties_->SetAlgn(kAlignments[alignment]);
}

void CPptxParagraphFormat::SetFrameLineSpacing(int32_t spacing) {
  if (properties_) SetSpacingPoints(properties_->AddLnSpc(), spacing);
  pitch_ = spacing;
  // Repeats the decision when the space was set before the line spacing, so the two setters may be
  // called in either order.
  if (cellTop_ && space_ > 0) SetCellTop();
}

void CPptxParagraphFormat::SetFrameSpaceBefore(int32_t space) {
  if (cellTop_) {
    space_ = space;
    SetCellTop();
    return;
  }
  if (properties_) SetSpacingPoints(properties_->AddSpcBef(), space);
}

void CPptxParagraphFormat::SetFrameLeftIndent(int32_t indent) {
  // An indent below 1 is not written, so it does not reset a margin set earlier.
  if (properties_ && indent >= 1) properties_->SetMarL(std::min(indent, kMaxTextMargin));
}

void CPptxParagraphFormat::SetFrameRightIndent(int32_t indent) {
  // Cell paragraphs get no right margin at all.
  if (properties_ && indent >= 1 && !inCell_) properties_->SetMarR(std::min(indent, kMaxTextMargin));
}

void CPptxParagraphFormat::SetRightToLeft(int32_t rightToLeft) {
  if (properties_) properties_->SetRtl(rightToLeft != 0);
}

void CPptxParagraphFormat::SetFirstLineIndent(int32_t indent) {
  // A negative value is a hanging indent. In a cell it is raised to 0, elsewhere it is kept down
  // to -51206400.
  if (properties_) properties_->SetIndent(std::clamp(indent, inCell_ ? 0 : -kMaxTextMargin, kMaxTextMargin));
}

bool CPptxParagraphFormat::SetNumbering(std::shared_ptr<CNumberingLabel> label) {
  if (!properties_ || !label) return false;
  auto numbering = properties_->AddBuAutoNum();
  if (!numbering) return false;
  numbering->SetType(SchemeForFormat(label->numberFormat));
  // A start value of 0 leaves the start unset; 40000 is stored as 32767.
  if (label->startValue != 0) {
    numbering->SetStartAt(static_cast<int32_t>(std::min<uint32_t>(label->startValue, kMaxBulletStart)));
  }
  return true;
}

bool CPptxParagraphFormat::SetBullet(std::shared_ptr<CBulletLabel> label) {
  if (!properties_ || !label) return false;
  properties_->SetBuChar(WideToXmlUtf8(label->bulletText));
  return true;
}
