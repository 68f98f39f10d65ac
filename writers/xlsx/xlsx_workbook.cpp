/*
 * Drives one package for the sheet exporter. A new sheet takes a part from the package, whatever
 * SetPendingSheet left waiting, and the font table that the cell styles also use. Closing derives
 * the document properties from the sheet list, so it has to follow the last NewSheet.
 * SetWorkbookDefaults uses none of this state and fills a bare workbook element.
 */
#include "writers/xlsx/xlsx_workbook.h"

#include <string>
#include <utility>
#include <vector>

#include "layout/export/unit_rounding.h"
#include "writers/xlsx/sml/workbook.h"
#include "writers/xlsx/xlsx_cell_styles.h"
#include "writers/xlsx/xlsx_drawing_part.h"
#include "writers/xlsx/xlsx_font_table.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_styles_part.h"
#include "writers/xlsx/xlsx_workbook_part.h"
#include "writers/xlsx/xlsx_worksheet.h"
#include "writers/xlsx/xlsx_worksheet_part.h"

namespace {

// A constant, so the saved properties do not depend on the clock.
constexpr wchar_t kFixedDate[] = L"2017-09-30T08:42:00Z";

}  // namespace

CXlsxWorkbook::CXlsxWorkbook(std::shared_ptr<CXlsxPackage> package)
    : package_(std::move(package)), fonts_(std::make_shared<CXlsxFontTable>()) {}

std::shared_ptr<ISheetWriter> CXlsxWorkbook::NewSheet() {
  std::shared_ptr<CXlsxWorksheetPart> part = package_ ? package_->AddWorksheet(L"") : nullptr;
  if (!part) return nullptr;
  // The exchange empties the pending members, so one sheet alone gets them. A failed sheet has
  // already returned above and leaves them for the next. The style map goes only together with
  // rows.
  if (!pendingRows_.empty()) part->SetPreparedRows(std::exchange(pendingRows_, {}), std::exchange(pendingStyles_, {}));
  if (pendingDrawing_) part->SetPreparedDrawing(std::exchange(pendingDrawing_, nullptr));
  return std::make_shared<CXlsxWorksheet>(std::move(part), fonts_);
}

std::shared_ptr<ICellStyleRegistry> CXlsxWorkbook::GetStyleRegistry() { return GetCellStyles(); }

std::shared_ptr<CXlsxCellStyles> CXlsxWorkbook::GetCellStyles() {
  // While the package gives no styles part this returns null, and the next call tries again.
  if (!styles_ && package_) {
    std::shared_ptr<CXlsxStylesPart> part = package_->GetStylesPart();
    if (part) styles_ = std::make_shared<CXlsxCellStyles>(part->GetStyleSheet(), fonts_);
  }
  return styles_;
}

void CXlsxWorkbook::EndPage() {
  if (package_) package_->FlushLastSheet();
}

// For example, 72 points (one inch) give 914400 EMU, and 10.5 points give 133350.
int32_t CXlsxWorkbook::PointsToEmu(float points) { return RoundHalfAway(points * 12700.0f); }

void CXlsxWorkbook::UpdateDocumentProperties() {
  if (!package_) return;
  std::shared_ptr<COpcAppPropertiesPart> app = package_->GetAppProperties();
  if (app) {
    app->SetApplication(L"Microsoft Excel");
    app->SetDocSecurity(0);
    app->SetScaleCrop(false);
  }
  std::shared_ptr<CXlsxWorkbookPart> part = package_->GetWorkbookPart();
  std::shared_ptr<sml::CWorkbook> workbook = part ? part->GetWorkbook() : nullptr;
  // Without a workbook element the core properties are skipped too, although the first application
  // values are already set.
  if (!workbook) return;
  if (app) {
    std::vector<std::wstring> names;
    CXmlNode sheets(workbook->GetDocument(), workbook->FindChild("sheets"));
    // The names come from the workbook's XML and not from the worksheet parts, because in sheet
    // mode 0 flushed parts have already left the list.
    for (XmlNodeRecord* sheet : sheets.GetChildren("sheet")) {
      names.push_back(CXmlNode(workbook->GetDocument(), sheet).GetAttributeW("name"));
    }
    if (!names.empty()) {
      // The count and the titles must agree: three sheets give the pair "Worksheet", 3 and three
      // names in sheet order.
      app->SetHeadingPairs({{L"Worksheet", static_cast<int32_t>(names.size())}});
      app->SetTitlesOfParts(names);
    }
    app->SetCompany(L"");
    app->SetLinksUpToDate(false);
    app->SetSharedDoc(false);
    app->SetHyperlinksChanged(false);
    app->SetAppVersion("14.0300");
  }
  if (std::shared_ptr<COpcCorePropertiesPart> core = package_->GetCoreProperties()) {
    core->SetCreator(L"");
    core->SetLastModifiedBy(L"");
    core->SetCreated(kFixedDate);
    core->SetModified(kFixedDate);
  }
}

// The calls follow the element order of the workbook schema: file version, properties, views,
// sheets, calculation. Keep to it when adding an element.
void SetWorkbookDefaults(const std::shared_ptr<sml::CWorkbook>& workbook) {
  if (!workbook || !workbook->GetNode()) return;
  if (auto version = workbook->AddFileVersion()) {
    version->SetAppName("xl");
    version->SetLastEdited("5");
    version->SetLowestEdited("4");
    version->SetRupBuild("9302");
  }
  if (auto properties = workbook->AddWorkbookPr()) {
    properties->SetFilterPrivacy(true);
    properties->SetDefaultThemeVersion(124226);
  }
  if (auto view = workbook->AddWorkbookView()) {
    view->SetXWindow(240);
    view->SetYWindow(105);
    view->SetWindowWidth(14805);
    view->SetWindowHeight(8010);
  }
  workbook->AddSheets();
  if (auto calculation = workbook->AddCalcPr()) calculation->SetCalcId(122211);
}
