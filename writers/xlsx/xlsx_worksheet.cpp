/*
 * Writes a worksheet's skeleton, columns and merged ranges into its part's XML, and hands out
 * writers for rows and drawing objects on that same part. Begin lays down the containers and so
 * comes first; Finish comes after the last Merge and removes a merge container left empty. Without
 * a part or its worksheet element, setters do nothing and the methods that hand out objects return
 * null.
 */
#include "writers/xlsx/xlsx_worksheet.h"

#include <limits>

#include "writers/pptx/dml/xdr_drawing.h"
#include "writers/xlsx/cell_reference.h"
#include "writers/xlsx/sml/enumerations.h"
#include "writers/xlsx/sml/worksheet.h"
#include "writers/xlsx/xlsx_drawing_part.h"
#include "writers/xlsx/xlsx_freeform.h"
#include "writers/xlsx/xlsx_picture.h"
#include "writers/xlsx/xlsx_sheet_data.h"
#include "writers/xlsx/xlsx_text_box.h"
#include "writers/xlsx/xlsx_worksheet_part.h"

namespace {

constexpr double kDefaultRowHeight = 13.5;
constexpr uint64_t kPaperA4 = 9;

// Values beyond the signed range all become -1: 5 stays 5, while 2^63 gives -1.
int64_t Signed(uint64_t value) {
  return value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? -1 : static_cast<int64_t>(value);
}

}  // namespace

CXlsxWorksheet::CXlsxWorksheet(std::shared_ptr<CXlsxWorksheetPart> part, std::shared_ptr<CXlsxFontTable> fonts)
    : part_(std::move(part)), fonts_(std::move(fonts)) {}

void CXlsxWorksheet::Begin(uint8_t hasColumns, uint8_t hasMergedRanges) {
  std::shared_ptr<sml::CWorksheet> sheet = part_ ? part_->GetWorksheet() : nullptr;
  if (!sheet) return;
  // From here the calls follow the schema's order: views, format, columns, data, merged cells,
  // margins, page setup.
  sheet->AddSheetView(0);
  // Only one sheet is selected, as Excel treats several selected tabs as a group and edits them
  // together.
  if (part_->GetNumber() == 1) sheet->SetTabSelected(true);
  sheet->GetOrAddSheetFormatPr(kDefaultRowHeight);
  if (hasColumns) sheet->AddCols();
  sheet->AddSheetData();
  if (hasMergedRanges) sheet->AddMergeCells();
  // SpreadsheetML gives these margins in inches.
  sheet->SetPageMargins(0.7, 0.7, 0.75, 0.75, 0.3, 0.3);
  if (auto setup = sheet->GetOrAddPageSetup()) {
    setup->SetPaperSize(kPaperA4);
    setup->SetOrientation(sml::kOrientationPortrait);
  }
}

void CXlsxWorksheet::SetColumnWidth(uint32_t column, double points) {
  std::shared_ptr<sml::CWorksheet> sheet = part_ ? part_->GetWorksheet() : nullptr;
  // Columns count from 0 here and from 1 in the file, so column 0 becomes the range 1 to 1.
  // Widening before the addition keeps the largest 32-bit index from wrapping to 0.
  auto col = sheet ? sheet->AddCol(uint64_t{column} + 1, uint64_t{column} + 1) : nullptr;
  if (!col) return;
  col->SetWidth(ColumnWidthFromPoints(points));
  col->SetBestFit(true);
  col->SetCustomWidth(true);
}

void CXlsxWorksheet::UseDefaultColumnWidths() {
  if (auto sheet = part_ ? part_->GetWorksheet() : nullptr) sheet->RemoveCols();
}

void CXlsxWorksheet::Merge(uint64_t firstRow, uint64_t firstColumn, uint64_t lastRow, uint64_t lastColumn) {
  std::shared_ptr<sml::CWorksheet> sheet = part_ ? part_->GetWorksheet() : nullptr;
  if (!sheet) return;
  // The range is two corner references joined by a colon, in the form "A1:C2".
  sheet->AddMergeCell(FormatCellReference(Signed(firstRow), Signed(firstColumn)) + ":" +
                      FormatCellReference(Signed(lastRow), Signed(lastColumn)));
}

void CXlsxWorksheet::Finish() {
  std::shared_ptr<sml::CWorksheet> sheet = part_ ? part_->GetWorksheet() : nullptr;
  // Begin adds the container on a flag alone, and the schema wants at least one range inside it.
  if (sheet && !sheet->HasMergeCell()) sheet->RemoveMergeCells();
}

// The argument is not used; each call gives a new writer on the same part.
std::shared_ptr<ISheetRowWriter> CXlsxWorksheet::OpenRow(uint64_t) {
  // Rows printed elsewhere stand in for the sheet's own.
  if (!part_ || !part_->GetWorksheet() || part_->HasPreparedRows()) return nullptr;
  return std::make_shared<CXlsxSheetData>(part_, fonts_);
}

template <class Object>
std::shared_ptr<Object> CXlsxWorksheet::NewDrawingObject() {
  if (!part_ || !part_->GetWorksheet()) return nullptr;
  std::shared_ptr<CXlsxDrawingPart> drawing = part_->GetOrCreateDrawing();
  std::shared_ptr<dml::CXdrWorksheetDrawing> root = drawing ? drawing->GetDrawing() : nullptr;
  // A one-cell anchor fixes the top left cell and carries its own size, so the object does not
  // stretch when rows or columns are resized. Each object gets its own anchor in the sheet's
  // drawing.
  std::shared_ptr<dml::CXdrAnchor> anchor = root ? root->AddOneCellAnchor() : nullptr;
  if (!anchor) return nullptr;
  return std::make_shared<Object>(std::move(anchor), std::move(drawing));
}

std::shared_ptr<ISheetPictureTarget> CXlsxWorksheet::AddPicture() { return NewDrawingObject<CXlsxPicture>(); }

std::shared_ptr<ISheetTextBoxTarget> CXlsxWorksheet::AddTextBox() { return NewDrawingObject<CXlsxTextBox>(); }

std::shared_ptr<ISheetShapeTarget> CXlsxWorksheet::AddShape() { return NewDrawingObject<CXlsxFreeform>(); }
