/*
 * ExportPage turns one page's grid into calls on the sheet writer: it gathers and sorts the
 * anchors, opens a sheet or continues the kept one, then writes merges, rows, graphics and text
 * boxes in that order. The row offset, the largest anchored row, the object number and the kept
 * widths stay in the exporter from one page to the next. The offset grows only after a page's
 * content is out, so every step of that page works from the same value. A workbook has to be set
 * first, and finishing the sheet is left to the caller.
 */
#include "layout/export/sheet_exporter.h"

#include <algorithm>
#include <limits>

#include "layout/export/picture_export.h"
#include "layout/export/shape_export.h"
#include "layout/export/sheet_row_exporter.h"
#include "layout/export/sheet_targets.h"
#include "layout/export/sheet_text_box_export_job.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/table/sheet/sheet_grid.h"

namespace {

// Rows are flushed at every multiple of this.
constexpr uint64_t kFlushRows = 32;

// Clamps the 64-bit count to what the offset can hold: 5000000000 rows give 2147483647.
int32_t RowCountOf(const CSheetGrid& grid) {
  return static_cast<int32_t>(std::min<uint64_t>(grid.rows, std::numeric_limits<int32_t>::max()));
}

// Adds in 64 bits so that the sum cannot overflow before it is clamped: 2147483600 plus 100 gives
// 2147483647.
int32_t AddRows(int32_t offset, int32_t rows) {
  const int64_t sum = static_cast<int64_t>(offset) + rows;
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

}  // namespace

CSheetExporter::CSheetExporter(uint32_t mode) : mode_(mode) {}

CSheetExporter::~CSheetExporter() = default;

bool CSheetExporter::ExportPage(CLayoutPage* page) { return ExportPage(page, page ? page->sheetGrid.get() : nullptr); }

bool CSheetExporter::ExportPage(CLayoutPage* page, CSheetGrid* grid) {
  if (!workbook_) return false;
  grid_ = grid;
  CollectAnchoredObjects();
  // Stacking order of the anchored elements; records without one last.
  std::stable_sort(anchored_.begin(), anchored_.end(), [](const CSheetAnchor* a, const CSheetAnchor* b) {
    // Two records without an object compare as equal, and the stable sort then keeps them as
    // collected, pictures before drawings.
    if (!a->object || !b->object) return a->object && !b->object;
    return a->object->orderNumber < b->object->orderNumber;
  });
  context_.page = page;
  // Reset for each page, so a failed picture affects the result of its own page only.
  pictureWriteFailed_ = false;
  if (mode_ == 0) {
    sheet_ = workbook_->NewSheet();
    BeginSheet();
  } else if (mode_ == 1) {
    if (!sheet_) {
      sheet_ = workbook_->NewSheet();
      BeginSheet();
    } else {
      ContinueSheet();
    }
    // The widths are only gathered here, since a later page can still change them;
    // WriteColumnWidths hands them to the sheet.
    if (grid_) MergeColumnWidths(grid_->columnWidths);
  }
  workbook_->EndPage();
  // The entries point into the grid's own lists, so none may be kept once the grid can go away.
  anchored_.clear();
  return !pictureWriteFailed_;
}

void CSheetExporter::CollectAnchoredObjects() {
  anchored_.clear();
  if (!grid_) return;
  for (auto* list : {&grid_->pictureAnchors, &grid_->drawingAnchors}) {
    for (CSheetAnchor& record : *list) {
      anchored_.push_back(&record);
      largestAnchoredRow_ = std::max(largestAnchoredRow_, record.row);
    }
  }
  for (const CSheetAnchor& record : grid_->textBoxAnchors) {
    largestAnchoredRow_ = std::max(largestAnchoredRow_, record.row);
  }
}

bool CSheetExporter::BeginSheet() {
  if (!sheet_) return false;
  const uint64_t columns = grid_ ? grid_->columns : 0;
  // Pages added later bring merges of their own after Begin, so the merge flag is 1 whatever the
  // first grid holds.
  if (mode_ == 1) {
    sheet_->Begin(columns != 0, 1);
  } else {
    sheet_->Begin(columns != 0, grid_ && !grid_->mergeRanges.empty());
    if (grid_ && !grid_->columnWidths.empty() && grid_->columnWidths.size() == columns) {
      for (size_t i = 0; i < grid_->columnWidths.size(); ++i) {
        sheet_->SetColumnWidth(static_cast<uint32_t>(i), grid_->columnWidths[i]);
      }
    }
  }
  // The sheet has begun by now, so an empty grid leaves a sheet without rows and, in mode 1, an
  // unchanged offset for the next page.
  if (!grid_ || grid_->rows == 0) return false;
  WriteMerges();
  WriteRows();
  ExportGraphics();
  ExportTextBoxes();
  if (mode_ == 1) rowOffset_ = RowCountOf(*grid_);
  return true;
}

bool CSheetExporter::ContinueSheet() {
  if (!sheet_ || !grid_ || grid_->rows == 0) return false;
  WriteMerges();
  WriteRows();
  ExportGraphics();
  ExportTextBoxes();
  rowOffset_ = AddRows(rowOffset_, RowCountOf(*grid_));
  return true;
}

void CSheetExporter::WriteMerges() {
  const uint64_t offset = mode_ == 1 ? static_cast<uint64_t>(std::max(rowOffset_, 0)) : 0;
  for (const CSheetGridMerge& merge : grid_->mergeRanges) {
    // Merge rows count from 1 and the offset is a number of rows, so they simply add up: rows 2 to
    // 3 of a page that follows 40 rows become 42 to 43.
    sheet_->Merge(merge.firstRow + offset, merge.firstColumn, merge.lastRow + offset, merge.lastColumn);
  }
}

void CSheetExporter::MergeColumnWidths(const std::vector<float>& widths) {
  // A single kept column gives way to the first page with two or more: {500} and then {80, 120}
  // keeps {80, 120}.
  if (keptWidths_.size() == 1 && widths.size() >= 2) {
    keptWidths_ = widths;
    return;
  }
  const size_t common = std::min(keptWidths_.size(), widths.size());
  for (size_t i = 0; i < common; ++i) {
    // A kept width of 30 or more is final, a narrower one grows to the page's larger width, and
    // extra columns are appended below. Kept {20, 50} with {45, 70, 10} becomes {45, 50, 10}.
    if (keptWidths_[i] < 30.0f && widths[i] > keptWidths_[i]) keptWidths_[i] = widths[i];
  }
  if (widths.size() > keptWidths_.size()) keptWidths_.insert(keptWidths_.end(), widths.begin() + common, widths.end());
}

void CSheetExporter::WriteColumnWidths() {
  if (!sheet_) return;
  if (keptWidths_.empty()) {
    sheet_->UseDefaultColumnWidths();
    return;
  }
  for (size_t i = 0; i < keptWidths_.size(); ++i) sheet_->SetColumnWidth(static_cast<uint32_t>(i), keptWidths_[i]);
}

void CSheetExporter::FinishSheet() {
  if (sheet_) sheet_->Finish();
}

void CSheetExporter::WriteRows() {
  uint64_t index = mode_ == 1 ? static_cast<uint64_t>(std::max(rowOffset_, 0)) : 0;
  const uint64_t extraOffset = index;
  std::shared_ptr<ICellStyleRegistry> styles = workbook_->GetStyleRegistry();
  for (const std::vector<CSheetCell>& cells : grid_->cells) {
    std::shared_ptr<ISheetRowWriter> writer = sheet_->OpenRow(index);
    if (!writer) continue;
    CSheetRowExporter row(writer->CreateRow(), context_.page);
    row.styleTable = styles;
    row.mode = mode_;
    row.rowOffset = rowOffset_;
    // With an offset of 40 and a largest anchored row of 5, rows from index 45 on get the extra
    // height.
    row.extraHeight = extraOffset + largestAnchoredRow_ <= index;
    row.ExportRow(index, cells);
    if (index + 1 == grid_->rows || (index + 1) % kFlushRows == 0) writer->Flush();
    ++index;
  }
  sheet_->EndRows();
}

void CSheetExporter::ExportGraphics() {
  const uint64_t offset = mode_ == 1 ? static_cast<uint64_t>(std::max(rowOffset_, 0)) : 0;
  for (CSheetAnchor* record : anchored_) {
    // The offset goes into the grid's own record, and before the jobs run, because they take the
    // anchor row from it.
    record->row += offset;
    if (!record->object) continue;
    const LayoutItemKind kind = record->object->GetKind();
    if (kind == LayoutItemKind::kGraphic) {
      // AddPicture is passed as a callable, so the sheet gets no picture until the job asks for
      // one. The number advances only on success, while shapes and text boxes use one up whatever
      // their job returns.
      CSheetPictureExportJob job{[sheet = sheet_] { return sheet->AddPicture(); }};
      bool writeFailed = false;
      if (ExportSheetPicture(context_, job, *record, objectNumber_, &writeFailed)) ++objectNumber_;
      if (writeFailed) pictureWriteFailed_ = true;
    } else if (kind == LayoutItemKind::kPath) {
      CSheetShapeExportJob job{sheet_->AddShape()};
      ExportSheetPathShape(context_, job, *record, objectNumber_++);
    }
  }
}

void CSheetExporter::ExportTextBoxes() {
  const uint64_t offset = mode_ == 1 ? static_cast<uint64_t>(std::max(rowOffset_, 0)) : 0;
  for (CSheetAnchor& record : grid_->textBoxAnchors) {
    CSheetTextBoxExportJob job(context_, sheet_->AddTextBox());
    record.row += offset;
    job.ExportTextBox(record, objectNumber_++);
  }
}
