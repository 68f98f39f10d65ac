/*
 * Builds the root element of a workbook part and its children as thin handles over nodes of one
 * XML document. The root makes or finds a container, appends an entry and returns a typed handle,
 * on which the caller then sets attributes. Nothing here sorts the children, so the order of the
 * calls is their order in the part. The setters pass their values to the base class as attributes
 * and keep no state of their own.
 */
#include "writers/xlsx/sml/workbook.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/xlsx/sml/enumerations.h"

namespace sml {

using dml::access::Add;
using dml::access::Append;
using dml::access::GetOrAddHandle;
using dml::access::Wrap;

// Both namespaces go on the root because the "r:id" of the sheet entries below it needs the "r"
// prefix in scope.
CWorkbook::CWorkbook(CXmlDocument* document) : CXmlNode(NewElement(document, "workbook")) {
  SetAttributeString("xmlns", ooxml::ns::kX);
  SetAttributeString("xmlns:r", ooxml::ns::kR);
}

std::shared_ptr<CFileVersion> CWorkbook::AddFileVersion() { return Add<CFileVersion>(*this, "fileVersion"); }
std::shared_ptr<CWorkbookPr> CWorkbook::AddWorkbookPr() { return Add<CWorkbookPr>(*this, "workbookPr"); }
std::shared_ptr<CCalcPr> CWorkbook::AddCalcPr() { return Add<CCalcPr>(*this, "calcPr"); }
// Leaves an empty list, so it belongs before the first AddSheet; a later call would drop the
// sheets already listed.
void CWorkbook::AddSheets() { AddChild("sheets", true); }

// The container is looked up again at each call, so a second call puts another view beside the
// first instead of replacing it.
std::shared_ptr<CBookView> CWorkbook::AddWorkbookView() {
  CXmlNode views = GetOrAddHandle(*this, "bookViews");
  return Append<CBookView>(views, "workbookView");
}

// Without an earlier AddSheets the list is made here and takes its place among the children at
// that moment. Wrap hands the three values to the node constructor of CSheet, so the entry is
// complete when returned. The order of the calls becomes the order of the tabs.
std::shared_ptr<CSheet> CWorkbook::AddSheet(std::wstring_view name, uint64_t sheetId, uint64_t relationship) {
  CXmlNode sheets = GetOrAddHandle(*this, "sheets");
  return Wrap<CSheet>(GetDocument(), sheets.AddChild("sheet"), name, sheetId, relationship);
}

CFileVersion::CFileVersion(CXmlDocument* document) : CXmlNode(NewElement(document, "fileVersion")) {}
void CFileVersion::SetAppName(std::string_view value) { SetAttributeString("appName", value); }
void CFileVersion::SetCodeName(std::string_view value) { SetAttributeString("codeName", value); }
void CFileVersion::SetLastEdited(std::string_view value) { SetAttributeString("lastEdited", value); }
void CFileVersion::SetLowestEdited(std::string_view value) { SetAttributeString("lowestEdited", value); }
void CFileVersion::SetRupBuild(std::string_view value) { SetAttributeString("rupBuild", value); }

CWorkbookPr::CWorkbookPr(CXmlDocument* document) : CXmlNode(NewElement(document, "workbookPr")) {}
void CWorkbookPr::SetDefaultThemeVersion(uint64_t value) { SetAttributeULong("defaultThemeVersion", value); }
void CWorkbookPr::SetFilterPrivacy(bool value) { SetAttributeDigit("filterPrivacy", value); }

CBookView::CBookView(CXmlDocument* document) : CXmlNode(NewElement(document, "workbookView")) {}
// A position in the sheet list counted from 0, not a sheetId: 1 selects the second sheet added.
void CBookView::SetActiveTab(uint64_t value) { SetAttributeULong("activeTab", value); }
void CBookView::SetAutoFilterDateGrouping(bool value) { SetAttributeDigit("autoFilterDateGrouping", value); }
void CBookView::SetFirstSheet(uint64_t value) { SetAttributeULong("firstSheet", value); }
void CBookView::SetMinimized(bool value) { SetAttributeDigit("minimized", value); }
void CBookView::SetShowHorizontalScroll(bool value) { SetAttributeDigit("showHorizontalScroll", value); }
void CBookView::SetShowSheetTabs(bool value) { SetAttributeDigit("showSheetTabs", value); }
void CBookView::SetShowVerticalScroll(bool value) { SetAttributeDigit("showVerticalScroll", value); }
void CBookView::SetTabRatio(uint64_t value) { SetAttributeULong("tabRatio", value); }
void CBookView::SetWindowHeight(uint64_t value) { SetAttributeULong("windowHeight", value); }
void CBookView::SetWindowWidth(uint64_t value) { SetAttributeULong("windowWidth", value); }
// Signed, unlike the window sizes, since a window may lie left of or above the screen's origin.
void CBookView::SetXWindow(int32_t value) { SetAttributeInt("xWindow", value); }
void CBookView::SetYWindow(int32_t value) { SetAttributeInt("yWindow", value); }

CCalcPr::CCalcPr(CXmlDocument* document) : CXmlNode(NewElement(document, "calcPr")) {}
void CCalcPr::SetCalcCompleted(bool value) { SetAttributeDigit("calcCompleted", value); }
void CCalcPr::SetCalcId(uint64_t value) { SetAttributeULong("calcId", value); }

CSheet::CSheet(CXmlDocument* document, XmlNodeRecord* node, std::wstring_view name, uint64_t sheetId,
               uint64_t relationship)
    : CXmlNode(document, node) {
  WriteInitial(name, sheetId, relationship);
}

// Makes an element of its own that is not yet in a "sheets" list; AddSheet goes through the node
// constructor instead.
CSheet::CSheet(CXmlDocument* document, std::wstring_view name, uint64_t sheetId, uint64_t relationship)
    : CXmlNode(NewElement(document, "sheet")) {
  WriteInitial(name, sheetId, relationship);
}

void CSheet::WriteInitial(std::wstring_view name, uint64_t sheetId, uint64_t relationship) {
  SetAttributeW("name", name);
  SetAttributeULong("sheetId", sheetId);
  // The id has to match the relationship from the workbook part to this sheet's part, or the entry
  // leads to no sheet.
  SetAttributeRelId("r:id", static_cast<int64_t>(relationship));
}

// Left out of WriteInitial on purpose of the format: a sheet without "state" is read as visible,
// so only other states need this call.
void CSheet::SetState(uint32_t state) { SetAttributeString("state", SheetStateName(state)); }

}  // namespace sml
