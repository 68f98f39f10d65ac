#include "writers/docx/wml/table_properties.h"

#include "writers/docx/wml/border.h"
#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/shading.h"

namespace wml {

namespace {
constexpr char kPosition[] = "w:tblpPr";
constexpr char kMargins[] = "w:tblCellMar";
}  // namespace

void AddTblWidthChild(CElement& parent, std::string_view name, uint32_t type, int32_t width) {
  CXmlNode child(parent.GetDocument(), parent.AddChildInOrder(name, true));
  child.SetAttributeInt("w:w", width);
  child.SetAttributeString("w:type", TblWidthName(type));
}

void CTableProperties::AddTblStyle(const std::wstring& style) { AddWideValue("w:tblStyle", style); }

void CTableProperties::SetTblpPrLeftFromText(int32_t value) {
  GroupChild(kPosition).SetAttributeInt("w:leftFromText", value);
}
void CTableProperties::SetTblpPrRightFromText(int32_t value) {
  GroupChild(kPosition).SetAttributeInt("w:rightFromText", value);
}
void CTableProperties::SetTblpPrTopFromText(int32_t value) {
  GroupChild(kPosition).SetAttributeInt("w:topFromText", value);
}
void CTableProperties::SetTblpPrBottomFromText(int32_t value) {
  GroupChild(kPosition).SetAttributeInt("w:bottomFromText", value);
}
void CTableProperties::SetTblpPrVertAnchor(uint32_t anchor) {
  GroupChild(kPosition).SetAttributeString("w:vertAnchor", AnchorName(anchor));
}
void CTableProperties::SetTblpPrHorzAnchor(uint32_t anchor) {
  GroupChild(kPosition).SetAttributeString("w:horzAnchor", AnchorName(anchor));
}
void CTableProperties::SetTblpPrTblpXSpec(uint32_t alignment) {
  GroupChild(kPosition).SetAttributeString("w:tblpXSpec", XAlignName(alignment));
}
void CTableProperties::SetTblpPrTblpX(int32_t value) {
  GroupChild(kPosition).SetAttributeInt("w:tblpX", value);
}
void CTableProperties::SetTblpPrTblpYSpec(uint32_t alignment) {
  GroupChild(kPosition).SetAttributeString("w:tblpYSpec", YAlignName(alignment));
}
void CTableProperties::SetTblpPrTblpY(int32_t value) {
  GroupChild(kPosition).SetAttributeInt("w:tblpY", value);
}

void CTableProperties::AddTblOverlap(uint32_t overlap) {
  AddTextValue("w:tblOverlap", TblOverlapName(overlap));
}
void CTableProperties::AddBidiVisual(bool on) { AddOnOffValue("w:bidiVisual", on); }
void CTableProperties::AddTblStyleRowBandSize(int32_t size) {
  AddDecimalValue("w:tblStyleRowBandSize", size);
}
void CTableProperties::AddTblStyleColBandSize(int32_t size) {
  AddDecimalValue("w:tblStyleColBandSize", size);
}
void CTableProperties::AddTblW(uint32_t type, int32_t width) {
  AddTblWidthChild(*this, "w:tblW", type, width);
}
void CTableProperties::AddJc(uint32_t justification) {
  AddTextValue("w:jc", JcName(justification));
}
void CTableProperties::AddTblCellSpacing(uint32_t type, int32_t width) {
  AddTblWidthChild(*this, "w:tblCellSpacing", type, width);
}
void CTableProperties::AddTblInd(uint32_t type, int32_t width) {
  AddTblWidthChild(*this, "w:tblInd", type, width);
}

void CTableProperties::AddTblLayout(uint32_t layout) {
  AddTextValue("w:tblLayout", TblLayoutTypeName(layout), "w:type");
}

void CTableProperties::AddCellMargin(std::string_view side, uint32_t type, int32_t width) {
  CElement margins(GetDocument(), GetOrAddChildInOrder(kMargins));
  AddTblWidthChild(margins, side, type, width);
}
void CTableProperties::AddTopCellMargin(uint32_t type, int32_t width) {
  AddCellMargin("w:top", type, width);
}
void CTableProperties::AddLeftCellMargin(uint32_t type, int32_t width) {
  AddCellMargin("w:left", type, width);
}
void CTableProperties::AddBottomCellMargin(uint32_t type, int32_t width) {
  AddCellMargin("w:bottom", type, width);
}
void CTableProperties::AddRightCellMargin(uint32_t type, int32_t width) {
  AddCellMargin("w:right", type, width);
}

void CTableProperties::AddTblLook(uint32_t look) {
  CXmlNode(GetDocument(), AddValueChild("w:tblLook")).SetAttributeShortHex("w:val", look);
}

}  // namespace wml
