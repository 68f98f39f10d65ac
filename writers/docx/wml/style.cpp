/*
 * Writes one w:style: its attributes, its single-valued children and its property elements. Both
 * constructors set w:type first, and the Add methods then hang children below the node, each
 * ordered by its name and not by the time of the call. Flags go through AddToggle, texts through
 * AddTextValue, and property elements come back as handles that the caller fills in.
 */
#include "writers/docx/wml/style.h"

#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/docx/wml/table_cell_properties.h"
#include "writers/docx/wml/table_properties.h"
#include "writers/docx/wml/table_row_properties.h"

namespace wml {

// Taking over an existing node also overwrites its w:type with the one given.
CStyle::CStyle(CXmlDocument* document, XmlNodeRecord* node, uint32_t type)
    : CElement(document, node) {
  SetType(type);
}

CStyle::CStyle(CXmlDocument* document, uint32_t type) : CElement(document, "w:style") {
  SetType(type);
}

void CStyle::SetType(uint32_t type) { SetAttributeString("w:type", StyleTypeName(type)); }
// Written as a digit, unlike SetCustomStyle, which writes "on" or "off".
void CStyle::SetDefault(bool on) { SetAttributeDigit("w:default", on ? 1 : 0); }
void CStyle::SetCustomStyle(bool on) { SetAttributeOnOff("w:customStyle", on); }
void CStyle::SetStyleId(std::string_view id) { SetAttributeString("w:styleId", id); }
std::string CStyle::GetStyleId() const { return GetAttribute("w:styleId"); }

// In WordprocessingML a toggle element without w:val means true, so only false needs the
// attribute. AddHidden(true) gives a bare w:hidden, AddHidden(false) one with w:val "off".
void CStyle::AddToggle(std::string_view name, bool on) {
  XmlNodeRecord* node = AddValueChild(name);
  if (!on) CXmlNode(GetDocument(), node).SetAttributeOnOff("w:val", false);
}

void CStyle::AddName(std::string_view name) { AddTextValue("w:name", name); }

// The comma goes before each name but the first: "Body" and "Text" give "Body,Text". Names are not
// escaped, so they must not contain a comma themselves. An empty list still writes w:aliases, with
// an empty text.
void CStyle::AddAliases(const std::vector<std::string>& names) {
  std::string joined;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += ',';
    joined += names[i];
  }
  AddTextValue("w:aliases", joined);
}

// These three refer to other styles by w:styleId, not by the name given to AddName; nothing here
// checks that the style exists.
void CStyle::AddBasedOn(std::string_view id) { AddTextValue("w:basedOn", id); }
void CStyle::AddNext(std::string_view id) { AddTextValue("w:next", id); }
void CStyle::AddLink(std::string_view id) { AddTextValue("w:link", id); }
void CStyle::AddAutoRedefine(bool on) { AddToggle("w:autoRedefine", on); }
void CStyle::AddHidden(bool on) { AddToggle("w:hidden", on); }
void CStyle::AddUiPriority(int32_t priority) { AddDecimalValue("w:uiPriority", priority); }
void CStyle::AddSemiHidden(bool on) { AddToggle("w:semiHidden", on); }
void CStyle::AddUnhideWhenUsed(bool on) { AddToggle("w:unhideWhenUsed", on); }
void CStyle::AddQFormat(bool on) { AddToggle("w:qFormat", on); }
void CStyle::AddLocked(bool on) { AddToggle("w:locked", on); }
void CStyle::AddPersonal(bool on) { AddToggle("w:personal", on); }
void CStyle::AddPersonalCompose(bool on) { AddToggle("w:personalCompose", on); }
void CStyle::AddPersonalReply(bool on) { AddToggle("w:personalReply", on); }
void CStyle::AddRsid(uint32_t id) { AddLongHexValue("w:rsid", id); }

std::shared_ptr<CParagraphProperties> CStyle::AddPPr() {
  return AddElement<CParagraphProperties>("w:pPr", true);
}
// No element name is passed in the Set methods: the linked element's own name decides which
// namesake it replaces and where it stands.
void CStyle::SetPPr(const std::shared_ptr<CParagraphProperties>& properties) {
  LinkChildInOrder(properties, true);
}
std::shared_ptr<CRunProperties> CStyle::AddRPr() {
  return AddElement<CRunProperties>("w:rPr", true);
}
void CStyle::SetRPr(const std::shared_ptr<CRunProperties>& properties) {
  LinkChildInOrder(properties, true);
}
// Table, row and cell properties have meaning only in a style of type table; the type is not
// checked here.
std::shared_ptr<CTableProperties> CStyle::AddTblPr() {
  return AddElement<CTableProperties>("w:tblPr", true);
}
void CStyle::SetTblPr(const std::shared_ptr<CTableProperties>& properties) {
  LinkChildInOrder(properties, true);
}
std::shared_ptr<CTableRowProperties> CStyle::AddTrPr() {
  return AddElement<CTableRowProperties>("w:trPr", true);
}
void CStyle::SetTrPr(const std::shared_ptr<CTableRowProperties>& properties) {
  LinkChildInOrder(properties, true);
}
std::shared_ptr<CTableCellProperties> CStyle::AddTcPr() {
  return AddElement<CTableCellProperties>("w:tcPr", true);
}
void CStyle::SetTcPr(const std::shared_ptr<CTableCellProperties>& properties) {
  LinkChildInOrder(properties, true);
}
std::shared_ptr<CTableStyleProperties> CStyle::AddTblStylePr() {
  return AddElement<CTableStyleProperties>("w:tblStylePr", true);
}
void CStyle::SetTblStylePr(const std::shared_ptr<CTableStyleProperties>& properties) {
  LinkChildInOrder(properties, true);
}

}  // namespace wml
