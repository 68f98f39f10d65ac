/*
 * Decides whether a grid is a table form and finds labels for its empty cells. ClassifyFormTable
 * scans inwards from the top and left edges and leaves its verdict and the header bounds in the
 * grid. AssignCellLabels reads them, so it has to run second; it either marks body cells for
 * composed text or tries to pair empty cells with neighbours. ComposeHeaderText joins the header
 * texts for one marked cell. Row numbers grow upwards: row 0 is the bottom row, and row + rowSpan
 * is the row above a cell.
 */
#include "layout/table/forms/form_table_labels.h"

#include <algorithm>
#include <vector>

#include "layout/table/grid/grid_flags.h"
#include "layout/table/grid/page_grid.h"

namespace {

constexpr wchar_t kComposedTrailers[] = L" _:\t\uFF1A";

CGridCell* CellAt(CPageGrid& grid, int32_t row, int32_t column) {
  const int32_t index = grid.CellIndexAt(row, column);
  if (index < 0 || static_cast<size_t>(index) >= grid.cells.size()) return nullptr;
  return &grid.cells[static_cast<size_t>(index)];
}

const CGridCell* CellAt(const CPageGrid& grid, int32_t row, int32_t column) {
  return CellAt(const_cast<CPageGrid&>(grid), row, column);
}

bool IsEmpty(const CGridCell& c) { return (c.flags & kCellEmpty) != 0; }
bool HasText(const CGridCell& c) { return (c.flags & kCellOwnsText) != 0; }

// A cell's share of one header scan: cells met, their extent, text.
struct ScanLine {
  int32_t count = 0;
  int32_t low = 0;
  int32_t high = 0;
  bool hasText = false;
  bool emptyAfterText = false;
};

// Notes a cell met by a header scan; merged cells count once per grid.
void Meet(const CPageGrid& grid, const CGridCell& cell, std::vector<bool>& seen, uint32_t* rowMerged,
          uint32_t* columnMerged, ScanLine* line) {
  // Line totals change before the seen test because a cell spanning two rows belongs to both rows'
  // scans, yet adds just once to the merge totals.
  ++line->count;
  // A blank corner ahead of the first text does not set emptyAfterText; a label followed by empty
  // boxes does.
  if (HasText(cell)) line->hasText = true;
  else if (IsEmpty(cell) && line->hasText) line->emptyAfterText = true;
  const size_t index = static_cast<size_t>(&cell - grid.cells.data());
  if (seen[index]) return;
  seen[index] = true;
  if (cell.columnSpan > 1) ++*columnMerged;
  if (cell.rowSpan > 1) ++*rowMerged;
}

// The pairing of a field cell with label `label` (marked and cleaned).
void Pair(CGridCell& field, CGridCell& label, uint32_t fieldBits, uint32_t labelBits) {
  label.flags |= labelBits;
  // Cleaned before GetStoredText, so that the field is given the cleaned text.
  label.CleanText();
  field.flags |= fieldBits;
  field.SetTextReference(label.GetStoredText());
}

}  // namespace

// Works by elimination: every early return leaves kFormNotTable. A negative header bound means
// "not found yet" and the bounds are not reset here, so they must be negative on entry. A rejected
// grid may keep bounds already written, so readers must test formKind first.
void ClassifyFormTable(CPageGrid& grid) {
  grid.formKind = kFormNotTable;
  const uint32_t* counters = grid.formCounters;
  if (counters[kTextCells] == 0 ||
      counters[kRowMergedCells] + counters[kColumnMergedCells] > counters[kMergedCells] || grid.rowEdges.size() < 3 ||
      grid.columnEdges.size() < 3) {
    return;
  }
  const int32_t rows = grid.RowCount();
  const int32_t columns = grid.ColumnCount();
  std::vector<bool> seen(grid.cells.size(), false);
  uint32_t rowMerged = 0;
  uint32_t columnMerged = 0;

  // Header rows, from the top down.
  int32_t prevCount = 0;
  // These limits let the first row through whatever its shape.
  int32_t prevLast = -1;
  int32_t prevFirst = columns;
  for (int32_t r = rows - 1; r >= 0; --r) {
    ScanLine line;
    line.low = columns;
    line.high = -1;
    bool firstSet = false;
    for (int32_t c = 0; c < columns;) {
      const CGridCell* cell = CellAt(grid, r, c);
      if (!cell) {
        ++c;
        continue;
      }
      if (!firstSet) {
        line.low = cell->column;
        firstSet = true;
      }
      line.high = cell->column + cell->columnSpan - 1;
      Meet(grid, *cell, seen, &rowMerged, &columnMerged, &line);
      c = std::max(c + 1, cell->column + cell->columnSpan);
    }
    // Going down, header cells may split but not join: 2 cells above 4 pass, 4 above 2 reject the
    // grid.
    if (line.count < prevCount || line.high < prevLast || line.low > prevFirst) return;
    // The header ends at a row with no text, with an empty cell after text, or at the second fully
    // split row in succession. In a 4-column grid the first row of 4 cells can be a header; the
    // next row of 4 starts the body.
    if (!line.hasText || line.emptyAfterText || (line.count == prevCount && line.count == columns)) break;
    // A row that stops short of the right edge, starts past column 2 or is a single cell is passed
    // over while no header has begun; later it rejects the grid.
    if (line.high < columns - 1 || line.low > 2 || line.count == 1) {
      if (grid.headerRows[0] >= 0) return;
    } else if (grid.headerRows[0] < 0) {
      grid.headerRows[0] = grid.headerRows[1] = r;
    } else {
      // Index 0 holds the lowest header row, index 1 the highest. With the top at row 9, row 6 is
      // still taken in, then 9 - 6 > 2 ends the scan at four rows.
      grid.headerRows[0] = r;
      if (grid.headerRows[1] - r > 2) break;
    }
    prevCount = line.count;
    prevLast = line.high;
    prevFirst = line.low;
  }

  // Header columns, from the left.
  prevCount = 0;
  int32_t prevBottom = rows;
  int32_t prevTop = -1;
  for (int32_t c = 0; c < columns; ++c) {
    ScanLine line;
    // The column is walked downwards, so high is the top of the first cell met and low the bottom
    // row of the last.
    line.low = rows;
    line.high = -1;
    bool topSet = false;
    for (int32_t r = rows - 1; r >= 0;) {
      const CGridCell* cell = CellAt(grid, r, c);
      if (!cell) {
        --r;
        continue;
      }
      if (!topSet) {
        line.high = cell->row + cell->rowSpan - 1;
        topSet = true;
      }
      line.low = cell->row;
      Meet(grid, *cell, seen, &rowMerged, &columnMerged, &line);
      r = std::min(r - 1, cell->row - 1);
    }
    if (line.count < prevCount || line.low > prevBottom || line.high < prevTop) return;
    if (!line.hasText || line.emptyAfterText || (line.count == prevCount && line.count == rows)) break;
    // A header column must reach row 0 but may start one row below the top: with 6 rows, high may
    // be 4 or 5.
    if (line.count == 1 || line.low > 0 || line.high < rows - 2) {
      if (grid.headerColumns[0] >= 0) return;
    } else if (grid.headerColumns[0] < 0) {
      grid.headerColumns[0] = grid.headerColumns[1] = c;
    } else {
      grid.headerColumns[1] = c;
      if (c - grid.headerColumns[0] > 2) break;
    }
    prevCount = line.count;
    prevBottom = line.low;
    prevTop = line.high;
  }

  const bool headerRows = grid.headerRows[0] >= 0;
  // The merges met by the scans must account for the grid's totals, so one lying deeper in the
  // body rules the grid out. Without header rows, at least two header columns are needed.
  if (columnMerged >= counters[kColumnMergedCells] && rowMerged >= counters[kRowMergedCells] &&
      (headerRows || grid.headerColumns[1] > grid.headerColumns[0]) &&
      (counters[kMergedCells] < 1 || AreMergedCellsAligned(grid))) {
    grid.formKind = kFormTable;
    if (headerRows) grid.formFlags |= kFormHeaderRows;
    if (grid.headerColumns[0] >= 0) {
      grid.formFlags |= kFormHeaderColumns;
      // With header columns 0 to 2 and one header row, 2 > 0 sets the flag and the header-row text
      // comes first; on a tie the header-column text does.
      if (!headerRows ||
          grid.headerColumns[1] - grid.headerColumns[0] > grid.headerRows[1] - grid.headerRows[0]) {
        grid.formFlags |= kFormRowHeadersFirst;
      }
    }
  }
}

// Compares both ends of a span with its neighbours: a cell over columns 2 to 4 needs the cell
// below column 2 to start at 2 and the one below column 4 to end at 4. A position with no cell
// passes.
bool AreMergedCellsAligned(const CPageGrid& grid) {
  const int32_t columns = grid.ColumnCount();
  for (const CGridCell& cell : grid.cells) {
    if (cell.columnSpan >= 2 && cell.row >= 1) {
      const CGridCell* below = CellAt(grid, cell.row - 1, cell.column);
      if (below && below->column != cell.column) return false;
      const CGridCell* belowLast = CellAt(grid, cell.row - 1, cell.column + cell.columnSpan - 1);
      if (belowLast && belowLast->column + belowLast->columnSpan != cell.column + cell.columnSpan) return false;
    }
    if (cell.rowSpan >= 2 && cell.column + cell.columnSpan < columns) {
      const CGridCell* rightTop = CellAt(grid, cell.row + cell.rowSpan - 1, cell.column + cell.columnSpan);
      if (rightTop && rightTop->row + rightTop->rowSpan != cell.row + cell.rowSpan) return false;
      const CGridCell* rightBottom = CellAt(grid, cell.row, cell.column + cell.columnSpan);
      if (rightBottom && rightBottom->row != cell.row) return false;
    }
  }
  return true;
}

namespace {

// One direction of label search: the neighbour a step away, whether a cell
// lies in the field cell's band (its rows for the left, its columns for
// above), and the pairing bit of this direction and of the other one.
struct LabelDirection {
  CGridCell* (*next)(CPageGrid& grid, const CGridCell& from);
  bool (*inBand)(const CGridCell& c, const CGridCell& field);
  uint32_t own;
  uint32_t other;
};

constexpr LabelDirection kFromLeft = {
    [](CPageGrid& grid, const CGridCell& from) { return CellAt(grid, from.row, from.column - 1); },
    [](const CGridCell& c, const CGridCell& field) { return c.row == field.row && c.rowSpan == field.rowSpan; },
    kCellLabelledFromLeft, kCellLabelledFromAbove};
constexpr LabelDirection kFromAbove = {
    [](CPageGrid& grid, const CGridCell& from) { return CellAt(grid, from.row + from.rowSpan, from.column); },
    [](const CGridCell& c, const CGridCell& field) {
      return c.column == field.column && c.columnSpan == field.columnSpan;
    },
    kCellLabelledFromAbove, kCellLabelledFromLeft};

// Pairs the empty field cell with the neighbour in `d`: sharing the label
// of a neighbour that is a field labelled the same way, or taking the
// farthest run of text cells in its band as the label.
bool FindLabelIn(CPageGrid& grid, CGridCell& cell, const LabelDirection& d) {
  CGridCell* near = d.next(grid, cell);
  if (!near || !d.inBand(*near, cell)) return false;
  if (near->flags & kCellHasText) {
    // A neighbour already labelled in this direction hands its label on: with a label in column 0,
    // the empty cell in column 1 takes it and the one in column 2 gets it from there. This needs
    // the nearer cell to be visited first. kCellLabel bars text cells that label themselves.
    if (!(near->flags & d.own) || (near->flags & kCellLabel)) return false;
    cell.flags |= kCellHasText | d.own;
    cell.SetTextReference(near->GetStoredText());
    return true;
  }
  auto isLabel = [&](const CGridCell& c) {
    return d.inBand(c, cell) && (c.flags & (kCellOwnsText | kCellSelfLabelled | d.other)) == kCellOwnsText;
  };
  if (!isLabel(*near)) return false;
  CGridCell* label = near;
  while (CGridCell* further = d.next(grid, *label)) {
    // With text in columns 0 and 1 and the empty cell in 2, the walk ends at column 0, which
    // becomes the label. The test against label itself prevents an endless loop if the lookup
    // returns the same cell.
    if (further == label || !isLabel(*further)) break;
    label = further;
  }
  Pair(cell, *label, kCellHasText | d.own, kCellLabel | d.own);
  return true;
}

}  // namespace

bool FindLeftLabel(CPageGrid& grid, CGridCell& cell) {
  if (!IsEmpty(cell) || cell.row < 0 || cell.row >= grid.RowCount() || cell.column < 1) return false;
  return FindLabelIn(grid, cell, kFromLeft);
}

bool FindUpperLabel(CPageGrid& grid, CGridCell& cell) {
  const int32_t above = cell.row + cell.rowSpan;
  if (!IsEmpty(cell) || above < 0 || above >= grid.RowCount() || cell.column < 0 ||
      cell.column >= grid.ColumnCount()) {
    return false;
  }
  return FindLabelIn(grid, cell, kFromAbove);
}

// Covers what the equal-span test of FindLeftLabel refuses: text over rows 2 to 4 can label an
// empty cell in row 3. Only the adjacent cell is tried.
bool FindSpanningLeftLabel(CPageGrid& grid, CGridCell& cell) {
  if (!IsEmpty(cell) || cell.row < 0 || cell.row >= grid.RowCount() || cell.column < 1) return false;
  CGridCell* left = CellAt(grid, cell.row, cell.column - 1);
  if (!left || left->rowSpan < cell.rowSpan || left->row > cell.row) return false;
  if ((left->flags & (kCellOwnsText | kCellSelfLabelled | kCellLabelledFromAbove)) != kCellOwnsText) return false;
  Pair(cell, *left, kCellHasText | kCellLabelledFromLeft, kCellLabel | kCellLabelledFromLeft);
  return true;
}

void AssignCellLabels(CPageGrid& grid) {
  // Done for the whole grid before pairing starts, since pairing one cell also sets flags on
  // others the loop may not have reached.
  for (CGridCell& cell : grid.cells) cell.flags &= 0x3F;
  const bool headerRows = grid.headerRows[0] >= 0;
  const bool headerColumns = grid.headerColumns[0] >= 0;
  for (CGridCell& cell : grid.cells) {
    if (grid.formKind == kFormTable) {
      if (!IsEmpty(cell)) continue;
      // Rows above the header are skipped too: with headerRows[0] at 7, rows 7 and up get no
      // field.
      if (headerRows && cell.row >= grid.headerRows[0]) continue;
      if (headerColumns && cell.column <= grid.headerColumns[1]) continue;
      cell.flags |= kCellHasText | kCellComposedText;
      continue;
    }
    if (IsEmpty(cell)) {
      bool paired;
      // Looks above first only when the top row is filled and the first column is not; with both
      // or neither filled, the left label wins.
      if ((grid.frameFlags & (kFrameTopRowFilled | kFrameFirstColumnFilled)) == kFrameTopRowFilled) {
        paired = FindUpperLabel(grid, cell) || FindLeftLabel(grid, cell);
      } else {
        paired = FindLeftLabel(grid, cell) || FindUpperLabel(grid, cell);
      }
      if (!paired) paired = FindSpanningLeftLabel(grid, cell);
      // An empty cell without a label still becomes a field, but it carries no direction bit and
      // so passes nothing on to its neighbours.
      if (!paired) cell.flags |= kCellHasText | kCellSelfLabelled;
    } else if (HasText(cell) && (cell.flags & (kCellTextAtLeft | kCellTextAtTop))) {
      cell.flags |= kCellHasText | kCellLabel | kCellSelfLabelled;
      cell.CleanText();
    }
  }
}

CPdfiumWideString ComposeHeaderText(const CPageGrid& grid, const CGridCell& cell) {
  CPdfiumWideString text;
  if (grid.formKind != kFormTable) return text;
  auto columnPass = [&] {
    for (int32_t c = grid.headerColumns[0]; c <= grid.headerColumns[1] && c >= 0;) {
      const CGridCell* h = CellAt(grid, cell.row, c);
      if (h && h->GetStoredText()) {
        text += *h->GetStoredText();
        text += L' ';
      }
      // Steps over the whole span, so a merged header gives its text once.
      c = h ? std::max(c + 1, h->column + h->columnSpan) : c + 1;
    }
  };
  auto rowPass = [&] {
    for (int32_t r = grid.headerRows[1]; r >= grid.headerRows[0] && r >= 0;) {
      const CGridCell* h = CellAt(grid, r, cell.column);
      if (h && h->GetStoredText()) {
        text += *h->GetStoredText();
        text += L' ';
      }
      r = h ? std::min(r - 1, h->row - 1) : r - 1;
    }
  };
  if (grid.formFlags & kFormRowHeadersFirst) {
    rowPass();
    columnPass();
  } else {
    columnPass();
    rowPass();
  }
  if (!text.IsEmpty()) {
    // Each piece is followed by a space, so "Income" and "Tax:" give "Income Tax: ", which is cut
    // to "Income Tax".
    text.TrimRight(kComposedTrailers);
    text.Replace(L".", L" ");
  }
  return text;
}
