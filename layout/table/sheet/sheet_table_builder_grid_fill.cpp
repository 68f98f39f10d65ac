// The page's sheet grid: its cells made from the lines, the final hand-over
// of merges and table ranges, the row and column sizes, and the lookup of
// a table cell from a sheet cell.

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <new>

#include "layout/model/layout_page.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/sheet/limits.h"
#include "layout/table/sheet/sheet_grid_ranges.h"
#include "layout/table/sheet/sheet_table_builder.h"

// Turns the row and column lines into the page's sheet grid, then answers which table cell lies
// under a sheet cell. FillSheetGrid sizes the grid from the lines, fills and styles the cells,
// measures columns and rows, and last hands over merges and table ranges. The order matters: the
// widths read the filled cells and the merges, and the merge hand-over reads the free text rows
// gathered just before it. FindTableCellAt works from the same lines and table spans, through rule
// counts cached per table.
void CSheetTableBuilder::FillSheetGrid() {
  auto grid = std::make_shared<CSheetGrid>();
  sheetGrid = grid.get();
  page->sheetGrid = grid;
  // The grid takes over ownership of the copied text lines, since cells and block lists refer to
  // them by raw pointer only.
  grid->ownedBlocks = std::move(splitBlocks_);
  if (!rowLines.empty()) {
    grid->rows = rowLines.size() - 1;
    if (columnLines.empty()) {
      // Rows without column lines get a single column over the full device width, so that their
      // text still has a cell.
      columnLines.push_back({{}, 0.0f, kBoundary});
      columnLines.push_back({{}, DeviceWidth(), kBoundary});
    }
  }
  if (!columnLines.empty()) grid->columns = columnLines.size() - 1;
  // Dividing the limit avoids overflow in rows * columns, and the check comes before the cells are
  // allocated.
  if (grid->rows != 0 && grid->columns > sheet_limits::kMaxSheetCells / grid->rows) throw std::bad_alloc();
  grid->cells.assign(grid->rows, std::vector<CSheetCell>(grid->columns));

  FillCells();
  MergeOverflowingCells();
  StyleCells();
  ComputeColumnWidths();
  ComputeRowHeights();
  ComputeRowBlockCounts();

  // The sheet row of each free block: the first row whose lines hold its
  // centre, both lines included.
  if (rowLines.size() >= 2) {
    loneSet_.insert(loneBlocks.begin(), loneBlocks.end());
    std::vector<float> positions;
    positions.reserve(rowLines.size());
    for (const CSheetLine& line : rowLines) positions.push_back(line.position);
    for (const CTextLine* block : freeBlocks) {
      if (!block) continue;
      const float y = DeviceCentre(block).y;
      // The search starts at the second line, so a centre on the first line still falls in row 0.
      // With lines at 0, 20 and 40, y = 20 gives upper = 1 and row 0, while y = 21 gives row 1.
      // The positions must ascend.
      const size_t upper = std::lower_bound(positions.begin() + 1, positions.end(), y) - positions.begin();
      // Drops centres below the last position or before the first; the negated comparison also
      // drops a NaN.
      if (upper >= positions.size() || !(positions[upper - 1] <= y)) continue;
      const uint64_t row = upper - 1;
      if (loneSet_.count(block)) grid->wideTextRows.push_back(row);
      // One entry per block, so a row repeats here when it holds several; the set serves the merge
      // test below.
      freeTextRows.push_back(row);
      freeTextRowSet_.insert(row);
    }
  }

  for (const CSheetMerge& m : merges) {
    bool handOver = true;
    // A merge within one row that also holds free text is handed over only if a table span covers
    // that row or the merge encloses a free span merge.
    if (m.firstRow == m.lastRow && freeTextRowSet_.count(m.firstRow)) {
      handOver = std::any_of(tableSpans.begin(), tableSpans.end(), [&](const CSheetTableSpan& s) {
        return s.firstColumn <= s.lastColumn && s.firstRow <= m.firstRow && m.firstRow <= s.lastRow &&
               s.firstRow <= s.lastRow;
      });
    }
    // A text centred over several columns spans them in the source.
    handOver = handOver || std::any_of(freeSpanMerges_.begin(), freeSpanMerges_.end(), [&](const CSheetMerge& f) {
                             return m.firstRow <= f.firstRow && f.lastRow <= m.lastRow &&
                                    m.firstColumn <= f.firstColumn && f.lastColumn <= m.lastColumn;
                           });
    if (handOver) AddMergeRangeIfFree(*grid, m.firstRow, m.firstColumn, m.lastRow, m.lastColumn);
  }

  for (const CSheetTableSpan& s : tableSpans) {
    // A table of a single sheet cell gets no range.
    if (s.firstRow == s.lastRow && s.firstColumn == s.lastColumn) continue;
    AppendSecondRange(*grid, s.firstRow, s.firstColumn, s.lastRow, s.lastColumn);
  }
}

void CSheetTableBuilder::ComputeColumnWidths() {
  if (columnLines.empty() || sheetGrid->columns == 0) return;
  for (uint64_t i = 1; i <= sheetGrid->columns; ++i) {
    sheetGrid->columnWidths.push_back(columnLines[i].position - columnLines[i - 1].position);
  }
  WidenColumnsForNumbers();
}

void CSheetTableBuilder::WidenColumnsForNumbers() {
  // A sheet shows "###" for a number wider than its column, where a page
  // only lets it run on. Free text with digits and no letters gets a column
  // at least as wide as it is; table cells keep the table's columns.
  auto isNumeric = [](const CTextLine& block) {
    bool digit = false;
    for (const auto& word : block.words) {
      if (!word) continue;
      for (wchar_t c : word->text) {
        if (std::iswalpha(static_cast<wint_t>(c))) return false;
        if (c >= L'0' && c <= L'9') digit = true;
      }
    }
    return digit;
  };
  auto spansColumns = [&](uint64_t r, uint64_t c) {
    return std::any_of(merges.begin(), merges.end(), [&](const CSheetMerge& m) {
      // Only merges over several columns count; a merge down one column still has that column's
      // width.
      return m.firstRow <= r && r <= m.lastRow && m.firstColumn <= c && c <= m.lastColumn && m.lastColumn > m.firstColumn;
    });
  };
  constexpr float kPadding = 2.0f;
  for (uint64_t r = 0; r < sheetGrid->rows; ++r) {
    for (uint64_t c = 0; c < sheetGrid->columns && c < sheetGrid->columnWidths.size(); ++c) {
      const CSheetCell& cell = sheetGrid->cells[r][c];
      // Text in a cell merged across columns has more room than this one column, so it must not
      // widen it.
      if (cell.blocks.empty() || !cell.gaps.empty() || IsInTableSpan(r, c) || spansColumns(r, c)) continue;
      for (const CTextLine* block : cell.blocks) {
        if (!block || !isNumeric(*block)) continue;
        const CPdfiumRect d = DeviceRect(block->rect);
        const float need = d.right - d.left + kPadding;
        float& width = sheetGrid->columnWidths[c];
        // Widths only grow, and the column lines stay put. A number 30 wide needs 32: a column of
        // 25 becomes 32, one of 40 is unchanged.
        if (need > width) width = need;
      }
    }
  }
}

void CSheetTableBuilder::ComputeRowHeights() {
  for (uint64_t r = 0; r < sheetGrid->rows; ++r) {
    sheetGrid->rowHeights.push_back(std::fabs(rowLines[r + 1].position - rowLines[r].position));
  }
}

void CSheetTableBuilder::ComputeRowBlockCounts() {
  for (const std::vector<CSheetCell>& row : sheetGrid->cells) {
    // The row's count is that of its fullest cell, not the sum over its cells.
    size_t most = 0;
    for (const CSheetCell& cell : row) most = std::max(most, cell.blocks.size());
    sheetGrid->rowBlockCounts.push_back(static_cast<uint32_t>(std::min<size_t>(most, UINT32_MAX)));
  }
}

// Built on the first request for a table and kept, so the lines and spans must not change
// afterwards. The caller has to check tableIndex first.
const CSheetTableBuilder::RulePrefix& CSheetTableBuilder::RulePrefixOf(int32_t tableIndex) const {
  if (rulePrefixes_.size() < tableSpans.size()) rulePrefixes_.resize(tableSpans.size());
  RulePrefix& prefix = rulePrefixes_[static_cast<size_t>(tableIndex)];
  if (prefix.made) return prefix;
  prefix.made = true;
  const CSheetTableSpan& s = tableSpans[static_cast<size_t>(tableIndex)];
  // counts[j] is the number of the table's rules among lines first ..
  // first + j - 1.
  auto build = [&](const std::vector<CSheetLine>& lines, uint64_t first, uint64_t last, std::vector<uint32_t>* out) {
    out->assign(1, 0);
    // Runs to last + 1 to take in the table's far edge. Lines that are rule, plain, rule give
    // counts 0, 1, 1, 2.
    for (uint64_t j = first; j <= last + 1 && j < lines.size(); ++j) {
      const CSheetLine& line = lines[j];
      const bool rule = (line.kind & kTableRule) && HasLineOwnerTable(line.owners, static_cast<uint32_t>(tableIndex));
      out->push_back(out->back() + (rule ? 1 : 0));
    }
  };
  build(rowLines, s.firstRow, s.lastRow, &prefix.rows);
  build(columnLines, s.firstColumn, s.lastColumn, &prefix.columns);
  return prefix;
}

// Returns the table's cell index, or -1 when the sheet cell lies outside the table's span or its
// position maps to nothing.
int32_t CSheetTableBuilder::FindTableCellAt(const CTableGrid& table, int32_t tableIndex, int32_t row,
                                            int32_t column) const {
  if (tableIndex < 0 || static_cast<size_t>(tableIndex) >= tableSpans.size() || row < 0 || column < 0) return -1;
  const CSheetTableSpan& s = tableSpans[static_cast<size_t>(tableIndex)];
  const uint64_t r = static_cast<uint64_t>(row);
  const uint64_t c = static_cast<uint64_t>(column);
  if (!(s.firstRow <= r && r <= s.lastRow && s.firstColumn <= c && c <= s.lastColumn && s.firstRow <= s.lastRow)) {
    return -1;
  }
  if (s.lastColumn < s.firstColumn) return -1;
  const RulePrefix& prefix = RulePrefixOf(tableIndex);
  // Rules among row lines r + 1 .. lastRow (the rules below the sheet row
  // count its table row from the lowest), and among column lines
  // firstColumn + 1 .. c.
  auto upTo = [](const std::vector<uint32_t>& counts, uint64_t offset) {
    // Offsets past the end take the full total, as the lines may stop before the span does.
    return static_cast<int64_t>(counts[std::min<uint64_t>(offset, counts.size() - 1)]);
  };
  const int64_t tableRow = upTo(prefix.rows, s.lastRow - s.firstRow + 1) - upTo(prefix.rows, r - s.firstRow + 1);
  const int64_t tableColumn = upTo(prefix.columns, c - s.firstColumn + 1) - upTo(prefix.columns, 1);
  if (tableRow < 0 || tableColumn < 0 || tableRow >= table.rows || tableColumn >= table.columns) return -1;
  const size_t position = static_cast<size_t>(tableRow * table.columns + tableColumn);
  if (position >= table.positionMap.size()) return -1;
  return table.positionMap[position].cellIndex;
}
