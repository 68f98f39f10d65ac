/*
 * Turns a laid-out page into a sheet grid through a fixed sequence of steps that hand data on in
 * the builder's member lists. Text is sorted into table and free blocks first, then lines are
 * gathered from table cells, free text and table edges, and the table spans are computed before
 * the merges that use them. Pictures and paths are divided up after that, and the grid is filled
 * last. The text lists are appended to without being cleared, so a builder is meant for one run.
 */
#include "layout/table/sheet/sheet_table_builder.h"

#include <algorithm>

#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/text_line.h"
#include "layout/table/grid/table_grid.h"

CSheetTableBuilder::CSheetTableBuilder(CLayoutPage* layoutPage) : page(layoutPage) {}

CSheetTableBuilder::~CSheetTableBuilder() = default;

int32_t CSheetTableBuilder::Run() { return Build(); }

int32_t CSheetTableBuilder::Build() {
  CollectTextBlocks();
  if (includePictures) pictures = page->pictureElements;
  if (separateGraphics) SeparateBlocksOverPictures();
  tablesDominate = IsTableDominated();
  ProcessTableCells();
  AddTextLines(freeBlocks, 0, kWholeTable, kWholeTable);
  AddTableEdgeLines();
  ComputeTableSpans();
  // Spans are matched to tables by index, so cells are merged only when there is exactly one span
  // per table.
  if (!page->tables.empty() && tableSpans.size() == page->tables.size()) {
    for (size_t i = 0; i < page->tables.size(); ++i) {
      const CSheetTableSpan& span = tableSpans[i];
      // This passes over spans left all zero because the table's lines were not found, and also
      // tables only one sheet column wide.
      if (span.lastColumn != 0 && span.lastColumn != span.firstColumn && page->tables[i]) {
        MergeTableCells(span, *page->tables[i], static_cast<uint32_t>(i));
      }
    }
  }
  MergeSpanningFreeBlocks();
  // This has to come before AssignGraphicsToTables, which reads picturesUnderText and empties the
  // slots of pictures that it gives to tables.
  SeparatePicturesUnderText();
  if (separateGraphics) AssignGraphicsToTables();
  SeparateDrawings();
  FillSheetGrid();
  return 0;
}

// Grows the first stored merge that shares a cell with the new range to the box around both, and
// appends the range only when none does. Columns 0 to 2 of row 0 joined with columns 2 to 3 of
// rows 0 to 1 become columns 0 to 3 of rows 0 to 1.
void CSheetTableBuilder::AddMerge(uint64_t firstColumn, uint64_t firstRow, uint64_t lastColumn, uint64_t lastRow) {
  for (CSheetMerge& m : merges) {
    if (m.firstColumn <= lastColumn && m.lastColumn >= firstColumn && m.firstRow <= lastRow &&
        m.lastRow >= firstRow) {
      m.firstColumn = std::min(m.firstColumn, firstColumn);
      m.firstRow = std::min(m.firstRow, firstRow);
      m.lastColumn = std::max(m.lastColumn, lastColumn);
      m.lastRow = std::max(m.lastRow, lastRow);
      return;
    }
  }
  merges.push_back({firstColumn, firstRow, lastColumn, lastRow});
}

// Bounds are inclusive, and where spans overlap the table with the lowest index wins; -1 means no
// table covers the cell.
int32_t CSheetTableBuilder::FindTableSpanAt(uint64_t row, uint64_t column) const {
  for (size_t i = 0; i < tableSpans.size(); ++i) {
    const CSheetTableSpan& s = tableSpans[i];
    if (s.firstColumn <= s.lastColumn && s.firstColumn <= column && column <= s.lastColumn && s.firstRow <= row &&
        row <= s.lastRow) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

bool CSheetTableBuilder::IsInTableSpan(uint64_t row, uint64_t column) const {
  return FindTableSpanAt(row, column) >= 0;
}

bool CSheetTableBuilder::IsRowInTableSpan(uint64_t row) const {
  return std::any_of(tableSpans.begin(), tableSpans.end(), [&](const CSheetTableSpan& s) {
    return s.firstColumn <= s.lastColumn && s.firstRow <= row && row <= s.lastRow;
  });
}

bool CSheetTableBuilder::LineOwnsSheetCell(const std::vector<CSheetLineOwner>& owners, int32_t tableIndex,
                                           int32_t row, int32_t column) const {
  if (tableIndex < 0 || static_cast<size_t>(tableIndex) >= page->tables.size() || !page->tables[tableIndex]) {
    return false;
  }
  // The sheet position is first translated to the table's own cell index, because owner lists
  // store those. The index is not negative past the next test, so it cannot equal kWholeTable, and
  // an entry holding only that value does not match.
  const int32_t cell = FindTableCellAt(*page->tables[tableIndex], tableIndex, row, column);
  if (cell < 0) return false;
  return HasLineOwner(owners, static_cast<uint32_t>(tableIndex), static_cast<uint32_t>(cell));
}

CPdfiumRect CSheetTableBuilder::DeviceRect(const CPdfiumRect& pageRect) const {
  return page->PageToDeviceRect(pageRect);
}

// The block must not be null, as it is read without a test.
CPdfiumPoint CSheetTableBuilder::DeviceCentre(const CTextLine* block) const {
  const CPdfiumRect d = DeviceRect(block->rect);
  return {(d.left + d.right) * 0.5f, (d.bottom + d.top) * 0.5f};
}

float CSheetTableBuilder::DeviceWidth() const {
  const CPdfiumRect box = DeviceRect(page->GetPageSize());
  return box.right - box.left;
}
