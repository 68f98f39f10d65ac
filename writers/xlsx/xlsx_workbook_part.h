#pragma once

// CXlsxWorkbookPart: xl/workbook.xml with its relationships, the list of
// worksheet parts, the sheet numbers (1, 2, 3 ... in order of creation)
// and the workbook-wide count of media images.
//
// In stream mode each new sheet opens its stream, and every page end
// flushes the sheet written last (CXlsxWorksheetPart::FlushStream); in
// sheet mode 0 the flushed sheet is saved and leaves the list. A flush
// that could not write its rows is remembered and fails the save.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/ooxml/opc_package_part.h"
#include "writers/xlsx/xlsx_sheet_writers.h"

namespace sml {
class CWorkbook;
}  // namespace sml

class CXlsxContentTypesPart;
class CXlsxPackage;
class CXlsxWorksheetPart;

class CXlsxWorkbookPart : public COpcPackagePart, public std::enable_shared_from_this<CXlsxWorkbookPart> {
 public:
  CXlsxWorkbookPart(std::weak_ptr<CXlsxPackage> package, std::weak_ptr<CXlsxContentTypesPart> contentTypes);
  // Waits for a sheet still being written.
  ~CXlsxWorkbookPart() override;

  // The sheets still held (in sheet mode 0 with stream mode only a sheet
  // whose page never ended: the others were saved then), then
  // workbook.xml and its relationships; with the release flag the sheets are dropped after it.
  // False without the workbook element, when any of them cannot be
  // written, or when a page's flush could not write its sheet.
  bool Save(const std::wstring& workingFolder) override;

  std::shared_ptr<sml::CWorkbook> GetWorkbook() const { return workbook_; }
  std::shared_ptr<CXlsxPackage> GetPackage() const { return package_.lock(); }
  std::shared_ptr<CXlsxContentTypesPart> GetContentTypes() const { return contentTypes_.lock(); }
  const std::vector<std::shared_ptr<CXlsxWorksheetPart>>& GetWorksheets() const { return worksheets_; }

  // A new sheet "sheet<n>.xml": its stream opened in stream mode, listed,
  // related from the workbook, added to the workbook's "sheets" under
  // `name` (or "sheet<n>" when empty) and given its override.
  std::shared_ptr<CXlsxWorksheetPart> AddWorksheet(const std::wstring& name);
  // Flushes the sheet written last; in sheet mode 0 it then leaves the
  // list. False for an empty list. A flush in mode 0 with more than one
  // thread (WorkerThreadCount) writes the sheet on a helper thread while
  // the next page is built; the next flush or Save waits for it, and a
  // failure fails Save.
  bool FlushLastSheet(uint32_t mode);

  void SetPackageFolder(std::wstring folder) { packageFolder_ = std::move(folder); }
  const std::wstring& GetPackageFolder() const { return packageFolder_; }

  // The number the next media image takes (1 for the first of the
  // workbook), and its count once the image is related.
  uint64_t NextImageNumber() const { return imagesAdded_ + 1; }
  void CountImage() { ++imagesAdded_; }
  uint64_t GetImageCount() const { return imagesAdded_; }

 private:
  std::shared_ptr<sml::CWorkbook> workbook_;
  std::vector<std::shared_ptr<CXlsxWorksheetPart>> worksheets_;
  uint64_t nextSheetNumber_ = 1;
  uint64_t imagesAdded_ = 0;
  std::weak_ptr<CXlsxPackage> package_;
  std::weak_ptr<CXlsxContentTypesPart> contentTypes_;
  std::wstring packageFolder_;
  // Waits until at most `most` sheets are written or deflated on helpers
  // and notes a failure.
  void FinishFlushAhead(size_t most = 0);

  // A page's sheet whose rows or file could not be written.
  bool flushFailed_ = false;
  // The helpers writing and then deflating the sheets of the last pages.
  // Last member: it ends first, while the rest of the part is whole.
  CXlsxSheetWriters sheetWriters_;
};
