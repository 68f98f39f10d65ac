#include "writers/docx/docx_paragraph_properties.h"

#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_list_info.h"
#include "writers/docx/docx_numbering_part.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_paragraph.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/ind.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/ooxml/number_text.h"

namespace {

constexpr uint32_t kLineRuleExact = 1;
constexpr uint32_t kHintEastAsia = 2;

const char* AlignmentName(int32_t alignment) {
  switch (alignment) {
    case 1:
      return "center";
    case 2:
      return "right";
    case 3:
      return "both";
    case 4:
      return "distribute";
    case 5:
      return "thaiDistribute";
    case 6:
      return "lowKashida";
    default:
      return "left";
  }
}

}  // namespace

CDocxParagraphProperties::CDocxParagraphProperties(std::shared_ptr<CDocxParagraph> paragraph,
                                                   std::weak_ptr<CDocxLayoutTarget> target)
    : paragraph_(std::move(paragraph)), target_(std::move(target)) {
  const auto& element = paragraph_ ? paragraph_->GetElement() : nullptr;
  if (!element) return;
  properties_ = element->GetPPr();
  if (!properties_) properties_ = element->AddPPr();
  if (!properties_) return;
  properties_->SetSpacingBeforeAutospacing(false);
  properties_->SetSpacingAfterAutospacing(false);
  properties_->AddAutoSpaceDE(false);
  properties_->AddAutoSpaceDN(false);
  if (auto mark = properties_->AddRPr()) mark->SetRFontsHint(kHintEastAsia);
}

void CDocxParagraphProperties::SetAlignment(int32_t alignment) {
  if (properties_) AddValueChild(*properties_, "w:jc", AlignmentName(alignment));
}

void CDocxParagraphProperties::SetBoxSpaceBefore(int32_t space) {
  if (properties_) properties_->SetSpacingBefore(space);
}

void CDocxParagraphProperties::SetBoxLineSpacing(int32_t spacing) {
  if (!properties_) return;
  properties_->SetSpacingLine(spacing);
  properties_->SetSpacingLineRule(kLineRuleExact);
}

void CDocxParagraphProperties::SetSpaceAfter(int32_t space) {
  if (properties_) properties_->SetSpacingAfter(space);
}

wml::CInd* CDocxParagraphProperties::Indent() {
  if (!indent_ && properties_) indent_ = properties_->AddInd();
  return indent_.get();
}

void CDocxParagraphProperties::SetBoxLeftIndent(int32_t indent) {
  if (auto* ind = Indent()) ind->SetLeft(indent);
}

void CDocxParagraphProperties::SetBoxRightIndent(int32_t indent) {
  if (auto* ind = Indent()) ind->SetRight(indent);
}

void CDocxParagraphProperties::SetRightToLeft(int32_t rightToLeft) {
  if (properties_) properties_->AddBidi(rightToLeft != 0);
}

void CDocxParagraphProperties::SetFirstLineIndent(int32_t indent) {
  if (auto* ind = Indent()) ind->SetFirstLine(indent);
}

void CDocxParagraphProperties::SetListNumber(uint32_t numberId) {
  XmlNodeRecord* node = properties_->AddChildInOrder("w:numPr", true);
  wml::CElement numbering(properties_->GetDocument(), node);
  AddValueChild(numbering, "w:ilvl", "0");
  AddValueChild(numbering, "w:numId", UIntToString(numberId));
  // A list item keeps its space before and after in LibreOffice only
  // without the autospacing attributes.
  properties_->RemoveSpacingAutospacing();
}

bool CDocxParagraphProperties::SetNumbering(std::shared_ptr<CNumberingLabel> label) {
  auto target = target_.lock();
  auto package = target ? target->GetPackage() : nullptr;
  if (!properties_ || !package || !label) return false;
  auto numbering = package->GetOrCreateNumberingPart();
  if (!numbering) return false;
  NumberedListInfo info;
  info.fontName = label->fontName;
  info.fontSize = label->fontSize;
  info.characterScale = label->scale;
  info.characterSpacing = label->spacing;
  info.suffixKind = static_cast<int32_t>(ListLabelSuffixOf(label->tabFlag));
  info.numberFormat = label->numberFormat;
  info.itemNumber = static_cast<int32_t>(label->value);
  info.textBefore = label->prefix;
  info.thirdText = label->numberText;
  info.textAfter = label->suffix;
  info.startValue = static_cast<int32_t>(label->startValue);
  const uint32_t numberId = numbering->AddNumberedList(info);
  if (numberId == 0) return false;
  SetListNumber(numberId);
  if (auto* ind = Indent()) ind->SetFirstLineChars(0);
  return true;
}

bool CDocxParagraphProperties::SetBullet(std::shared_ptr<CBulletLabel> label) {
  auto target = target_.lock();
  auto package = target ? target->GetPackage() : nullptr;
  if (!properties_ || !package || !label) return false;
  auto numbering = package->GetOrCreateNumberingPart();
  if (!numbering) return false;
  BulletListInfo info;
  info.fontName = label->fontName;
  info.fontSize = label->fontSize;
  info.characterScale = label->scale;
  info.characterSpacing = label->spacing;
  info.suffixKind = static_cast<int32_t>(ListLabelSuffixOf(label->tabFlag));
  info.bulletText = label->bulletText;
  const uint32_t numberId = numbering->AddBulletList(info);
  if (numberId == 0) return false;
  SetListNumber(numberId);
  return true;
}
