#include "writers/docx/docx_paragraph_properties.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "writers/docx/docx_body.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_page_deferrals.h"
#include "writers/docx/docx_list_info.h"
#include "writers/docx/docx_numbering_part.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_paragraph.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/body.h"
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

std::string_view NameOf(const XmlNodeRecord* node) { return {node->name(), node->name_size()}; }

// Whether the paragraph's first run is a column break: the paragraph opens
// a further column of its section (the paragraph after it is the column's
// first paragraph of text).
bool OpensColumn(const XmlNodeRecord* paragraph) {
  for (const XmlNodeRecord* child = paragraph->first_node(); child; child = child->next_sibling()) {
    if (NameOf(child) == "w:pPr") continue;
    if (NameOf(child) != "w:r") return false;
    for (const XmlNodeRecord* item = child->first_node(); item; item = item->next_sibling()) {
      if (NameOf(item) == "w:rPr") continue;
      const auto* type = item->first_attribute("w:type");
      return NameOf(item) == "w:br" && type && std::string_view(type->value(), type->value_size()) == "column";
    }
    return false;
  }
  return false;
}

// The first element of the section that `paragraph` is in (the paragraph
// itself when nothing of its section comes before it).
XmlNodeRecord* SectionStart(XmlNodeRecord* paragraph) {
  XmlNodeRecord* first = paragraph;
  for (XmlNodeRecord* node = paragraph->previous_sibling(); node; node = node->previous_sibling()) {
    const XmlNodeRecord* properties = NameOf(node) == "w:p" ? node->first_node("w:pPr") : nullptr;
    if (properties && properties->first_node("w:sectPr")) break;
    first = node;
  }
  return first;
}

// An attribute of a paragraph's w:spacing as a number, `fallback` without.
int32_t SpacingValue(const XmlNodeRecord* paragraph, const char* name, int32_t fallback) {
  const XmlNodeRecord* properties = paragraph->first_node("w:pPr");
  const XmlNodeRecord* spacing = properties ? properties->first_node("w:spacing") : nullptr;
  const auto* attribute = spacing ? spacing->first_attribute(name) : nullptr;
  if (!attribute) return fallback;
  int32_t value = fallback;
  std::from_chars(attribute->value(), attribute->value() + attribute->value_size(), value);
  return value;
}

// The w:before of the first paragraph of the section that `paragraph` is
// in (0 when the section starts with a table or has no such spacing).
int32_t SectionLeadSpace(XmlNodeRecord* paragraph) {
  const XmlNodeRecord* first = SectionStart(paragraph);
  if (first == paragraph || NameOf(first) != "w:p") return 0;
  return std::max(SpacingValue(first, "w:before", 0), 0);
}

// Whether a paragraph holds nothing but one run with a column break, on an
// exact line of zero (the break's own paragraph before a column's text).
bool IsLoneColumnBreak(const XmlNodeRecord* paragraph) {
  int runs = 0;
  for (const XmlNodeRecord* child = paragraph->first_node(); child; child = child->next_sibling()) {
    if (NameOf(child) == "w:pPr") continue;
    if (NameOf(child) != "w:r") return false;
    ++runs;
  }
  return runs == 1 && OpensColumn(paragraph) && SpacingValue(paragraph, "w:line", -1) == 0;
}

// Sets w:before of a paragraph's w:spacing; nothing without one (every
// body paragraph gets one as it is made).
void SetSpacingBefore(CXmlDocument* document, XmlNodeRecord* paragraph, int32_t before) {
  XmlNodeRecord* properties = paragraph->first_node("w:pPr");
  XmlNodeRecord* spacing = properties ? properties->first_node("w:spacing") : nullptr;
  if (spacing) CXmlNode::FromNode(document, spacing).SetAttributeInt("w:before", before);
}

}  // namespace

// A word processor starts every column of a section below the space before
// of the section's first paragraph. When a further column's text starts
// higher than that, the section's lead comes down to the column's space:
// the first column makes up the difference with a spacer line above its
// first paragraph, and the further columns already started keep their
// places with that much more space before. Written otherwise, the column
// printed that much lower and the band grew by it, pushing every band below
// down the page.
void LowerSectionLead(CDocxLayoutTarget& target, CXmlDocument* document, XmlNodeRecord* paragraph, int32_t by) {
  auto body = GetDocumentBody(target.GetPackage());
  XmlNodeRecord* parent = paragraph ? paragraph->parent() : nullptr;
  XmlNodeRecord* first = paragraph ? SectionStart(paragraph) : nullptr;
  if (!body || !document || by <= 0 || !first || first == paragraph || NameOf(first) != "w:p" ||
      parent != body->GetNode()) {
    return;
  }
  const int32_t lead = SectionLeadSpace(paragraph);
  for (XmlNodeRecord* node = first->next_sibling(); node && node != paragraph; node = node->next_sibling()) {
    if (NameOf(node) != "w:p" || !OpensColumn(node)) continue;
    XmlNodeRecord* start = node;
    if (IsLoneColumnBreak(node) && node->next_sibling() && NameOf(node->next_sibling()) == "w:p") {
      start = node->next_sibling();
    }
    const int64_t moved = int64_t{std::max(SpacingValue(start, "w:before", 0), 0)} + by;
    SetSpacingBefore(document, start, static_cast<int32_t>(std::min<int64_t>(moved, INT32_MAX)));
  }
  auto holder = body->AddParagraph();
  XmlNodeRecord* added = holder ? holder->GetNode() : nullptr;
  if (!added) return;
  FormatAnchorParagraph(*holder);
  if (auto properties = holder->GetPPr()) {
    properties->SetSpacingLine(by);
    properties->SetSpacingBefore(lead - by);
  }
  parent->remove_node(added);
  parent->insert_node(first, added);
  SetSpacingBefore(document, first, 0);
}

void LandColumnStart(CDocxLayoutTarget& target, CXmlDocument* document, XmlNodeRecord* paragraph) {
  XmlNodeRecord* opening = paragraph ? paragraph->previous_sibling() : nullptr;
  if (!opening || NameOf(opening) != "w:p" || !OpensColumn(opening)) return;
  // The columns before this one are those started before its opening.
  LowerSectionLead(target, document, opening, SectionLeadSpace(opening));
}

namespace {

// The list level's font and suffix, which a numbered and a bullet label
// give alike.
template <typename Info, typename Label>
Info ListInfoOf(const Label& label) {
  Info info;
  info.fontName = label.fontName;
  info.fontSize = label.fontSize;
  info.characterScale = label.scale;
  info.characterSpacing = label.spacing;
  info.suffixKind = static_cast<int32_t>(ListLabelSuffixOf(label.tabFlag));
  return info;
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
  if (!properties_) return;
  if (paragraph_) paragraph_->MarkSpaceBefore();
  // A word processor starts every column of a section below the space
  // before of the section's first paragraph; a further column's own space
  // counts from there, so its text stays on the first column's lines. The
  // column's first paragraph opens with the column break or follows the
  // paragraph that holds it.
  const auto& element = paragraph_ ? paragraph_->GetElement() : nullptr;
  const XmlNodeRecord* node = element ? element->GetNode() : nullptr;
  const XmlNodeRecord* before = node ? node->previous_sibling() : nullptr;
  const bool columnStart = node && (OpensColumn(node) || (before && NameOf(before) == "w:p" && OpensColumn(before)));
  if (columnStart) {
    XmlNodeRecord* paragraph = element->GetNode();
    // The paragraph that opens the column: the columns before it are those
    // that started before that.
    XmlNodeRecord* opening = OpensColumn(paragraph) ? paragraph : paragraph->previous_sibling();
    const int32_t lead = SectionLeadSpace(paragraph);
    if (auto target = target_.lock(); target && space < lead) {
      LowerSectionLead(*target, element->GetDocument(), opening, lead - std::max(space, 0));
    }
    space -= SectionLeadSpace(paragraph);
    if (space <= 0) return;
  }
  properties_->SetSpacingBefore(space);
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

XmlNodeRecord* CDocxParagraphProperties::SetListNumber(uint32_t numberId) {
  XmlNodeRecord* node = properties_->AddChildInOrder("w:numPr", true);
  wml::CElement numbering(properties_->GetDocument(), node);
  AddValueChild(numbering, "w:ilvl", "0");
  XmlNodeRecord* value = AddValueChild(numbering, "w:numId", UIntToString(numberId)).GetNode();
  // A list item keeps its space before and after in LibreOffice only
  // without the autospacing attributes.
  properties_->RemoveSpacingAutospacing();
  return value;
}

bool CDocxParagraphProperties::ListParts(CDocxPageDeferrals*& deferrals,
                                         std::shared_ptr<CDocxNumberingPart>& numbering) {
  auto target = target_.lock();
  auto package = target ? target->GetPackage() : nullptr;
  if (!properties_ || !package) return false;
  deferrals = target->GetDeferrals();
  numbering = deferrals ? nullptr : package->GetOrCreateNumberingPart();
  return numbering || deferrals;
}

bool CDocxParagraphProperties::SetNumbering(std::shared_ptr<CNumberingLabel> label) {
  CDocxPageDeferrals* deferrals = nullptr;
  std::shared_ptr<CDocxNumberingPart> numbering;
  if (!label || !ListParts(deferrals, numbering)) return false;
  auto info = ListInfoOf<NumberedListInfo>(*label);
  info.numberFormat = label->numberFormat;
  info.itemNumber = static_cast<int32_t>(label->value);
  info.textBefore = label->prefix;
  info.thirdText = label->numberText;
  info.textAfter = label->suffix;
  info.startValue = static_cast<int32_t>(label->startValue);
  if (deferrals) {
    // The list is numbered at the page's turn.
    deferrals->AddNumberedList(SetListNumber(0), info);
    if (auto* ind = Indent()) ind->SetFirstLineChars(0);
    return true;
  }
  const uint32_t numberId = numbering->AddNumberedList(info);
  if (numberId == 0) return false;
  SetListNumber(numberId);
  if (auto* ind = Indent()) ind->SetFirstLineChars(0);
  return true;
}

bool CDocxParagraphProperties::SetBullet(std::shared_ptr<CBulletLabel> label) {
  CDocxPageDeferrals* deferrals = nullptr;
  std::shared_ptr<CDocxNumberingPart> numbering;
  if (!label || !ListParts(deferrals, numbering)) return false;
  auto info = ListInfoOf<BulletListInfo>(*label);
  info.bulletText = label->bulletText;
  if (deferrals) {
    deferrals->AddBulletList(SetListNumber(0), info);
    return true;
  }
  const uint32_t numberId = numbering->AddBulletList(info);
  if (numberId == 0) return false;
  SetListNumber(numberId);
  return true;
}
