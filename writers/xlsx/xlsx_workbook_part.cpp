#include "writers/xlsx/xlsx_workbook_part.h"

#include <rapidxml/rapidxml.hpp>

#include "api/worker_threads.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/opc_relationships.h"
#include "writers/ooxml/xml_text.h"
#include "writers/xlsx/sml/workbook.h"
#include "writers/xlsx/sml/worksheet.h"
#include "writers/xlsx/xlsx_content_types_part.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_worksheet_part.h"

CXlsxWorkbookPart::CXlsxWorkbookPart(std::weak_ptr<CXlsxPackage> package,
                                     std::weak_ptr<CXlsxContentTypesPart> contentTypes)
    : COpcPackagePart(L"/xl/", L"workbook.xml", std::make_shared<COpcRelationships>(L"/xl/", L"workbook.xml")),
      workbook_(std::make_shared<sml::CWorkbook>(GetDocument())),
      package_(std::move(package)),
      contentTypes_(std::move(contentTypes)) {
  GetDocument()->GetNode()->append_node(workbook_->GetNode());
}

std::shared_ptr<CXlsxWorksheetPart> CXlsxWorkbookPart::AddWorksheet(const std::wstring& name) {
  const uint64_t number = nextSheetNumber_++;
  auto sheet = std::make_shared<CXlsxWorksheetPart>(number, contentTypes_, weak_from_this());
  std::shared_ptr<CXlsxPackage> package = GetPackage();
  if (GetStreamMode() && !packageFolder_.empty() && package) {
    sheet->OpenStream(packageFolder_, package->GetSheetMode());
  }
  worksheets_.push_back(sheet);
  uint64_t relationship = 0;
  if (auto relationships = GetRelationships()) {
    relationship = relationships->AddRelationship(ooxml::rel::kWorksheet, WideToXmlUtf8(sheet->GetFullPath()));
  }
  if (number == 1) sheet->GetWorksheet()->SetTabSelected(true);
  workbook_->AddSheet(name.empty() ? L"sheet" + std::to_wstring(number) : name, number, relationship);
  if (auto types = GetContentTypes()) types->AddWorksheetOverride(sheet->GetFullPath());
  return sheet;
}

// The helpers' set, ending first, waits for the sheets still written.
CXlsxWorkbookPart::~CXlsxWorkbookPart() = default;

void CXlsxWorkbookPart::FinishFlushAhead(size_t most) {
  if (!sheetWriters_.WaitUntil(most)) flushFailed_ = true;
}

bool CXlsxWorkbookPart::FlushLastSheet(uint32_t mode) {
  const size_t threads = WorkerThreadCount();
  const bool onHelpers = mode == 0 && threads > 1;
  // Sheets are written and deflated on one helper fewer than the
  // conversion's threads at once; the writer waits for a helper beyond
  // that.
  FinishFlushAhead(onHelpers ? threads - 1 : 0);
  if (worksheets_.empty()) return false;
  std::shared_ptr<CXlsxPackage> package = GetPackage();
  const bool drop = package && package->GetSheetMode() == 0;
  if (std::shared_ptr<CXlsxWorksheetPart> last = worksheets_.back()) {
    // The page ended: a drawing built ahead joins its sheet here, on the
    // writer's thread, before any helper writes the sheet. What is left of
    // the drawing apart (its document, made on the page's lane) is freed by
    // the sheet's helper, not by the writer's thread between two pages.
    std::shared_ptr<CXlsxDrawingPart> spent = last->PlacePreparedDrawing();
    if (onHelpers && drop) {
      // The sheet leaves the list and writes only its own files: nothing
      // else of the workbook is read or changed by its helper, and the
      // sheets of other helpers are others' files. The helper then
      // deflates the sheet's print, beside the pages still laid out,
      // rather than in the save; the sheet goes with the helper.
      std::vector<std::wstring> parts = last->GetPartPaths();
      auto job = [this, last, parts = std::move(parts), spent = std::move(spent)]() mutable {
        spent.reset();
        if (!last->FlushStream(0)) return false;
        if (std::shared_ptr<CXlsxPackage> package = package_.lock()) {
          for (const std::wstring& part : parts) package->DeflateHeldPart(part);
        }
        return true;
      };
      if (sheetWriters_.Add(std::move(job), threads - 1)) {
        worksheets_.pop_back();
        return true;
      }
    }
    if (!last->FlushStream(mode)) flushFailed_ = true;
  }
  if (drop) worksheets_.pop_back();
  return true;
}

bool CXlsxWorkbookPart::Save(const std::wstring& workingFolder) {
  if (!workbook_ || !workbook_->GetNode()) return false;
  FinishFlushAhead();
  bool saved = !flushFailed_;
  // In sheet mode 0 the sheets whose pages ended are saved and gone from
  // the list; a sheet still listed never had its page end.
  for (const std::shared_ptr<CXlsxWorksheetPart>& sheet : worksheets_) {
    if (!sheet) continue;
    sheet->PlacePreparedDrawing();
    if (!sheet->Save(workingFolder)) saved = false;
  }
  if (!COpcPackagePart::Save(workingFolder)) saved = false;
  if (GetOption2()) worksheets_.clear();
  return saved;
}
