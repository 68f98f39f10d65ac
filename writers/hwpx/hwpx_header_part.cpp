#include "writers/hwpx/hwpx_header_part.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/ooxml/xml_printer.h"

namespace hwpx {

namespace {

constexpr const char* kLayoutCompatibility[35] = {
    "hh:applyFontWeightToBold",
    "hh:useInnerUnderline",
    "hh:useLowercaseStrikeout",
    "hh:extendLineheightToOffset",
    "hh:treatQuotationAsLatin",
    "hh:doNotAlignWhitespaceOnRight",
    "hh:doNotAdjustWordInJustify",
    "hh:baseCharUnitOnEAsian",
    "hh:baseCharUnitOfIndentOnFirstChar",
    "hh:adjustLineheightToFont",
    "hh:adjustBaselineInFixedLinespacing",
    "hh:applyPrevspacingBeneathObject",
    "hh:applyNextspacingOfLastPara",
    "hh:adjustParaBorderfillToSpacing",
    "hh:connectParaBorderfillOfEqualBorder",
    "hh:adjustParaBorderOffsetWithBorder",
    "hh:extendLineheightToParaBorderOffset",
    "hh:applyParaBorderToOutside",
    "hh:applyMinColumnWidthTo1mm",
    "hh:applyTabPosBasedOnSegment",
    "hh:breakTabOverLine",
    "hh:adjustVertPosOfLine",
    "hh:doNotAlignLastForbidden",
    "hh:adjustMarginFromAdjustLineheight",
    "hh:baseLineSpacingOnLineGrid",
    "hh:applyCharSpacingToCharGrid",
    "hh:doNotApplyGridInHeaderFooter",
    "hh:applyExtendHeaderFooterEachSection",
    "hh:doNotApplyLinegridAtNoLinespacing",
    "hh:doNotAdjustEmptyAnchorLine",
    "hh:overlapBothAllowOverlap",
    "hh:extendVertLimitToPageMargins",
    "hh:doNotHoldAnchorOfTable",
    "hh:doNotFormattingAtBeneathAnchor",
    "hh:adjustBaselineOfObjectToBottom",
};

}  // namespace

CHwpxHeaderPart::CHwpxHeaderPart() : CHwpxXmlPart(L"/Contents/", L"header.xml", "hh:head", true) {
  const owpml::CElement& root = GetRoot();
  root.SetText("version", "1.1");
  root.SetInt("secCnt", 1);
  beginNum_ = owpml::CElement(root.AddElement("hh:beginNum"));
  refList_ = owpml::CElement(root.AddElement("hh:refList"));
  owpml::CElement compatible(root.AddElement("hh:compatibleDocument"));
  compatible.SetText("targetProgram", "MS_WORD");
  owpml::CElement layout(compatible.AddElement("hh:layoutCompatibility"));
  for (const char* option : kLayoutCompatibility) layout.AddElement(option);
  owpml::CElement options(root.AddElement("hh:docOption"));
  owpml::CElement link(options.AddElement("hh:linkinfo"));
  link.SetInt("pageInherit", 1);
  link.SetInt("footnoteInherit", 0);
}

HwpxHeaderLists CHwpxHeaderPart::Fill() {
  for (const char* name : {"page", "footnote", "endnote", "pic", "tbl", "equation"}) beginNum_.SetInt(name, 1);
  HwpxHeaderLists lists;
  lists.fontfaces = owpml::CFontfaces(refList_.AddElement("hh:fontfaces"));
  lists.borderFills = owpml::CBorderFills(refList_.AddElement("hh:borderFills"));
  lists.charProperties = owpml::CCharProperties(refList_.AddElement("hh:charProperties"));
  lists.tabProperties = owpml::CTabProperties(refList_.AddElement("hh:tabProperties"));
  lists.numberings = owpml::CNumberings(refList_.AddElement("hh:numberings"));
  lists.paraProperties = owpml::CParaProperties(refList_.AddElement("hh:paraProperties"));
  paraList_ = lists.paraProperties;
  lists.styles = owpml::CElement(refList_.AddElement("hh:styles"));
  lists.fontfaceGroups = lists.fontfaces.AddDefaults();
  lists.borderFills.AddDefaults();
  lists.charProperties.AddDefaults();
  lists.tabProperties.AddDefaults();
  lists.numberings.AddDefaults();
  return lists;
}

void CHwpxHeaderPart::AppendWithParaPrs(std::vector<char>& buffer, XmlNodeRecord* node, int depth,
                                        std::ostream* out) {
  XmlNodeRecord* list = paraList_.GetNode().GetNode();
  bool holds = false;
  for (XmlNodeRecord* up = list; up && !holds; up = up->parent()) holds = up == node;
  if (!holds) {
    AppendXmlNodeAt(buffer, node, depth, out);
    return;
  }
  AppendXmlStartTag(buffer, node, depth);
  for (XmlNodeRecord* child = node->first_node(); child; child = child->next_sibling())
    AppendWithParaPrs(buffer, child, depth + 1, out);
  if (node == list) {
    owpml::CParaProperties scratchList(CXmlNode(&scratch_, list));
    for (const owpml::ParaPrValues& values : paraPrs_) {
      scratchList.AddParaPr(values);
      XmlNodeRecord* entry = list->last_node();
      AppendXmlNodeAt(buffer, entry, depth + 1, out);
      list->remove_node(entry);
      scratch_.Clear();
    }
  }
  AppendXmlEndTag(buffer, node, depth);
}

void CHwpxHeaderPart::PrintText(std::vector<char>& buffer, std::ostream* out) {
  if (paraPrs_.empty() || !paraList_.GetNode().GetNode()) {
    CHwpxXmlPart::PrintText(buffer, out);
    return;
  }
  if (buffer.capacity() < kXmlPrintBufferCapacity) buffer.reserve(kXmlPrintBufferCapacity);
  for (XmlNodeRecord* node = GetDocument()->GetNode()->first_node(); node; node = node->next_sibling())
    AppendWithParaPrs(buffer, node, 0, out);
  // The line feed that ends a whole document's print.
  buffer.push_back('\n');
  if (out) FlushXmlBuffer(*out, buffer, true);
}

}  // namespace hwpx
