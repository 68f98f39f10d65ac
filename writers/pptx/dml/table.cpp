/*
 * Builds a table from the outside in: the table hands out columns and rows, a row hands out cells,
 * and a cell hands out its text body and properties. Each adder returns a wrapper for the new
 * element, through which the caller fills in the next level. Nothing here checks that the number
 * of cells in a row matches the grid, so callers keep the two in step.
 */
#include "writers/pptx/dml/table.h"

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/extension_list.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/text_body.h"

namespace dml {

using namespace access;

// --- CTable

CTable::CTable(CXmlDocument* document) : CXmlNode(NewElement(document, "tbl")) {}

// The grid is made by the first call and reused by later ones, so three calls give one "a:tblGrid"
// with three "a:gridCol". That first call also fixes the grid's place, so AddTblPr has to come
// before it and the rows after it.
std::shared_ptr<CTableCol> CTable::AddGridCol(int64_t width) {
  CXmlNode grid = GetOrAddHandle(*this, "a:tblGrid");
  return Wrap<CTableCol>(GetDocument(), grid.AddChild("a:gridCol", false), width);
}

std::shared_ptr<CTableProperties> CTable::AddTblPr() {
  return Add<CTableProperties>(*this, "a:tblPr");
}

std::shared_ptr<CTableRow> CTable::AddTr() { return Append<CTableRow>(*this, "a:tr"); }

// The height travels through Wrap to the row constructor that takes one, so it is subject to the
// same range rule as SetH.
std::shared_ptr<CTableRow> CTable::AddTr(int64_t height) {
  return Wrap<CTableRow>(GetDocument(), AddChild("a:tr", false), height);
}

// --- CTableProperties

CTableProperties::CTableProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "a:tblPr")) {}

void CTableProperties::SetTableStyleId(std::string_view value) {
  SetValueChild(*this, "a:tableStyleId", value);
}

// --- CTableCol

CTableCol::CTableCol(CXmlDocument* document, XmlNodeRecord* node, int64_t width)
    : CXmlNode(document, node) {
  // Going through the setter keeps the coordinate range rule in one place for both constructors.
  SetW(width);
}

CTableCol::CTableCol(CXmlDocument* document, int64_t width)
    : CXmlNode(NewElement(document, "a:gridCol")) {
  SetW(width);
}

void CTableCol::SetW(int64_t value) { SetAttributeCoordinate("w", value); }

std::shared_ptr<COfficeArtExtensionList> CTableCol::AddExtLst() {
  return Add<COfficeArtExtensionList>(*this, "a:extLst");
}

// --- CTableRow

CTableRow::CTableRow(CXmlDocument* document, XmlNodeRecord* node, int64_t height)
    : CXmlNode(document, node) {
  SetH(height);
}

CTableRow::CTableRow(CXmlDocument* document) : CXmlNode(NewElement(document, "a:tr")) {}

CTableRow::CTableRow(CXmlDocument* document, int64_t height)
    : CXmlNode(NewElement(document, "a:tr")) {
  SetH(height);
}

void CTableRow::SetH(int64_t value) { SetAttributeCoordinate("h", value); }

// A plain int converts equally well to either overload and the call would not compile, so callers
// pass an int64_t or a uint64_t.
void CTableRow::SetH(uint64_t value) { SetAttributeULong("h", value); }

std::shared_ptr<CTableCell> CTableRow::AddTc() { return Append<CTableCell>(*this, "a:tc"); }

// --- CTableCell

CTableCell::CTableCell(CXmlDocument* document) : CXmlNode(NewElement(document, "a:tc")) {}

// A merged area still needs a cell for each grid column it covers: a cell over three columns has a
// span of 3 and is followed by two cells with SetHMerge(true).
void CTableCell::SetGridSpan(int32_t value) { SetAttributeInt("gridSpan", value); }

void CTableCell::SetHMerge(bool value) { SetAttributeDigit("hMerge", value); }

// The vertical counterpart: with a span of 2, the cell below in the next row is still written and
// carries SetVMerge(true).
void CTableCell::SetRowSpan(int32_t value) { SetAttributeInt("rowSpan", value); }

void CTableCell::SetVMerge(bool value) { SetAttributeDigit("vMerge", value); }

std::shared_ptr<CTableCellProperties> CTableCell::AddTcPr() {
  return Add<CTableCellProperties>(*this, "a:tcPr");
}

std::shared_ptr<CTableCellProperties> CTableCell::FindTcPr() const {
  return Find<CTableCellProperties>(*this, "a:tcPr");
}

std::shared_ptr<CTextBody> CTableCell::AddTxBody() { return Add<CTextBody>(*this, "a:txBody"); }

std::shared_ptr<CTextBody> CTableCell::FindTxBody() const {
  return Find<CTextBody>(*this, "a:txBody");
}

// --- CTableCellProperties

CTableCellProperties::CTableCellProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "a:tcPr")) {}

void CTableCellProperties::SetAnchor(TextAnchoringType value) { SetEnum(*this, "anchor", value); }

void CTableCellProperties::SetAnchorCtr(bool value) { SetAttributeDigit("anchorCtr", value); }

void CTableCellProperties::SetHorzOverflow(TextHorzOverflowType value) {
  SetEnum(*this, "horzOverflow", value);
}

// The four margins are in EMU, 914400 to the inch, so a margin of 0.1 inch is 91440.
void CTableCellProperties::SetMarB(int32_t value) { SetAttributeInt("marB", value); }

void CTableCellProperties::SetMarL(int32_t value) { SetAttributeInt("marL", value); }

void CTableCellProperties::SetMarR(int32_t value) { SetAttributeInt("marR", value); }

void CTableCellProperties::SetMarT(int32_t value) { SetAttributeInt("marT", value); }

void CTableCellProperties::SetVert(TextVerticalType value) { SetEnum(*this, "vert", value); }

// The border adders stand in alphabetical order, which is not the order to call them in: no key
// sorts them, so a bottom border added first stays ahead of the others.
std::shared_ptr<CLineProperties> CTableCellProperties::AddLnB() {
  return Add<CLineProperties>(*this, "a:lnB");
}

std::shared_ptr<CLineProperties> CTableCellProperties::AddLnL() {
  return Add<CLineProperties>(*this, "a:lnL");
}

std::shared_ptr<CLineProperties> CTableCellProperties::AddLnR() {
  return Add<CLineProperties>(*this, "a:lnR");
}

std::shared_ptr<CLineProperties> CTableCellProperties::AddLnT() {
  return Add<CLineProperties>(*this, "a:lnT");
}

std::shared_ptr<CColorChoice> CTableCellProperties::AddSolidFill() {
  return Add<CColorChoice>(*this, "a:solidFill");
}

}  // namespace dml
