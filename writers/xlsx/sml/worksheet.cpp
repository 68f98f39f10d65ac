/*
 * Builds the tree of a worksheet part: the root finds or makes a container, appends an entry to it
 * and returns a typed handle for further attributes. Three kinds of call differ in what a repeat
 * does: a get-or-add keeps the element and its place, a replacing add starts it afresh at the end,
 * and a plain append adds one more entry. The root keeps no pointers to its containers but looks
 * them up by name at each call, so they may be replaced or removed between calls.
 */
#include "writers/xlsx/sml/worksheet.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/sml/enumerations.h"

namespace sml {

using dml::access::Append;
using dml::access::Find;
using dml::access::FindHandle;
using dml::access::GetOrAdd;
using dml::access::GetOrAddHandle;
using dml::access::Wrap;

CWorksheet::CWorksheet(CXmlDocument* document) : CXmlNode(NewElement(document, "worksheet")) {
  SetAttributeString("xmlns", ooxml::ns::kX);
  SetAttributeString("xmlns:r", ooxml::ns::kR);
}

// Works only after AddSheetView, because both steps search and neither creates. A missing
// "sheetViews" gives a null handle, which passes through the second search to the setter.
void CWorksheet::SetTabSelected(bool value) {
  CXmlNode view = FindHandle(FindHandle(*this, "sheetViews"), "sheetView");
  view.SetAttributeDigit("tabSelected", value);
}

// A repeated call reuses the element, so a range that becomes known late, such as "A1:C10", can be
// written without moving "dimension" behind the sheet data.
void CWorksheet::SetDimension(std::string_view reference) {
  GetOrAddHandle(*this, "dimension").SetAttributeString("ref", reference);
}

// SpreadsheetML reads these margins in inches.
void CWorksheet::SetPageMargins(double left, double right, double top, double bottom, double header,
                                double footer) {
  CXmlNode margins = GetOrAddHandle(*this, "pageMargins");
  margins.SetAttributeDouble("left", left);
  margins.SetAttributeDouble("right", right);
  margins.SetAttributeDouble("top", top);
  margins.SetAttributeDouble("bottom", bottom);
  margins.SetAttributeDouble("header", header);
  margins.SetAttributeDouble("footer", footer);
}

// The format wants "drawing" after the page margins and page setup, so the first call has to
// follow theirs.
void CWorksheet::SetDrawing(uint64_t relationship) {
  GetOrAddHandle(*this, "drawing").SetAttributeRelId("r:id", static_cast<int64_t>(relationship));
}

CXmlNode CWorksheet::FindSheetViews() const { return FindHandle(*this, "sheetViews"); }

// The id is the position of a "workbookView" in the workbook's "bookViews", counted from 0, so 0
// names the first one added there.
std::shared_ptr<CSheetView> CWorksheet::AddSheetView(uint64_t workbookViewId) {
  CXmlNode views = GetOrAddHandle(*this, "sheetViews");
  return Wrap<CSheetView>(GetDocument(), views.AddChild("sheetView"), workbookViewId);
}

// Not a pure getter: the wrapping constructor writes the height also on an element that already
// exists, so a caller who only wants the handle must pass the height to keep.
std::shared_ptr<CSheetFormatPr> CWorksheet::GetOrAddSheetFormatPr(double defaultRowHeight) {
  return Wrap<CSheetFormatPr>(GetDocument(), GetOrAddChild("sheetFormatPr"), defaultRowHeight);
}

std::shared_ptr<CPageSetup> CWorksheet::GetOrAddPageSetup() { return GetOrAdd<CPageSetup>(*this, "pageSetup"); }

void CWorksheet::AddCols() { AddChild("cols", true); }

// SpreadsheetML does not allow an empty "cols", so a list made by AddCols that received no column
// has to be taken out again.
void CWorksheet::RemoveCols() { RemoveChildren("cols"); }

// Columns count from 1 and both ends are included: min 2 and max 4 cover B to D. Ranges are
// neither sorted nor checked for overlap here.
std::shared_ptr<CCol> CWorksheet::AddCol(uint64_t min, uint64_t max) {
  CXmlNode cols = GetOrAddHandle(*this, "cols");
  return Wrap<CCol>(GetDocument(), cols.AddChild("col"), min, max);
}

// An empty "mergeCells" gives false, which lets a caller tell a container made in advance from one
// in use and remove the former.
bool CWorksheet::HasMergeCell() const {
  return FindHandle(FindHandle(*this, "mergeCells"), "mergeCell").GetNode() != nullptr;
}

void CWorksheet::AddMergeCells() { AddChild("mergeCells", true); }

void CWorksheet::RemoveMergeCells() { RemoveChildren("mergeCells"); }

void CWorksheet::AddMergeCell(std::string_view reference) {
  CXmlNode cells = GetOrAddHandle(*this, "mergeCells");
  CXmlNode(GetDocument(), cells.AddChild("mergeCell")).SetAttributeString("ref", reference);
}

// Drops rows written before, so it has to precede the first AddRow.
void CWorksheet::AddSheetData() { AddChild("sheetData", true); }

// Only looks, whereas AddRow creates the element when it is missing.
std::shared_ptr<CSheetData> CWorksheet::FindSheetData() const { return Find<CSheetData>(*this, "sheetData"); }

std::shared_ptr<CRow> CWorksheet::AddRow() {
  CXmlNode data = GetOrAddHandle(*this, "sheetData");
  return Append<CRow>(data, "row");
}

// "tableParts" belongs near the end of the worksheet, after "drawing", so the first call has to
// come after SetDrawing.
void CWorksheet::AddTablePart(uint64_t relationship) {
  CXmlNode parts = GetOrAddHandle(*this, "tableParts");
  CXmlNode(GetDocument(), parts.AddChild("tablePart")).SetAttributeRelId("r:id", static_cast<int64_t>(relationship));
}

CSheetView::CSheetView(CXmlDocument* document, XmlNodeRecord* node, uint64_t workbookViewId)
    : CXmlNode(document, node) {
  SetAttributeULong("workbookViewId", workbookViewId);
}

CSheetView::CSheetView(CXmlDocument* document, uint64_t workbookViewId)
    : CXmlNode(NewElement(document, "sheetView")) {
  SetAttributeULong("workbookViewId", workbookViewId);
}

CSheetFormatPr::CSheetFormatPr(CXmlDocument* document, XmlNodeRecord* node, double defaultRowHeight)
    : CXmlNode(document, node) {
  SetAttributeDouble("defaultRowHeight", defaultRowHeight);
}

CSheetFormatPr::CSheetFormatPr(CXmlDocument* document, double defaultRowHeight)
    : CXmlNode(NewElement(document, "sheetFormatPr")) {
  SetAttributeDouble("defaultRowHeight", defaultRowHeight);
}

CCol::CCol(CXmlDocument* document, XmlNodeRecord* node, uint64_t min, uint64_t max) : CXmlNode(document, node) {
  SetAttributeULong("min", min);
  SetAttributeULong("max", max);
}

CCol::CCol(CXmlDocument* document, uint64_t min, uint64_t max) : CXmlNode(NewElement(document, "col")) {
  SetAttributeULong("min", min);
  SetAttributeULong("max", max);
}

void CCol::SetBestFit(bool value) { SetAttributeDigit("bestFit", value); }
// Independent of SetWidth, which does not set this flag; a caller giving its own width sets both.
void CCol::SetCustomWidth(bool value) { SetAttributeDigit("customWidth", value); }
// Measured in characters of the default font, not in points or pixels.
void CCol::SetWidth(double value) { SetAttributeDouble("width", value); }

CPageSetup::CPageSetup(CXmlDocument* document) : CXmlNode(NewElement(document, "pageSetup")) {}
void CPageSetup::SetCopies(uint64_t value) { SetAttributeULong("copies", value); }
void CPageSetup::SetHorizontalDpi(uint64_t value) { SetAttributeULong("horizontalDpi", value); }
void CPageSetup::SetOrientation(uint32_t value) { SetAttributeString("orientation", OrientationName(value)); }
void CPageSetup::SetPaperSize(uint64_t value) { SetAttributeULong("paperSize", value); }
void CPageSetup::SetVerticalDpi(uint64_t value) { SetAttributeULong("verticalDpi", value); }

CSheetData::CSheetData(CXmlDocument* document) : CXmlNode(NewElement(document, "sheetData")) {}

// Appends straight to this element, without the lookup by name that CWorksheet::AddRow makes for
// each row.
std::shared_ptr<CRow> CSheetData::AddRow() { return Append<CRow>(*this, "row"); }

}  // namespace sml
