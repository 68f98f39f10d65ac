#pragma once

// The records the sheet grid builder places its grid with: a boundary
// between two sheet rows or two sheet columns (CSheetLine) with the tables
// and table cells it belongs to (CSheetLineOwner), the sheet rows and
// columns a table covers (CSheetTableSpan) and a rectangle of sheet cells
// merged into one (CSheetMerge); and the operations on owner lists.

#include <cstdint>
#include <vector>

// Kind bits of a sheet line.
enum SheetLineKind : uint32_t {
  // An edge of a table grid.
  kTableRule = 1,
  // An outer boundary: a table's top and bottom row edge, the origin
  // lines, the lines closing the graphics, the lines of free text.
  kBoundary = 2,
  // A line the text of a table cell cuts its cell along.
  kTextEdge = 4,
  // A column line at an inner edge of a table of aligned text, kept
  // apart from every other line.
  kTextTableEdge = 8,
};

// Lines of one kind of a sheet closer than this (points) are one line.
inline constexpr float kLineMergeDistance = 5.0f;

// The cell index standing for a table as a whole.
inline constexpr uint32_t kWholeTable = 0xFFFFFFFF;

// One table a line belongs to, and the cells of that table (the table
// grid's cell indices) it belongs to.
struct CSheetLineOwner {
  uint32_t tableIndex = 0;
  std::vector<uint32_t> cellIndices;
};

// A row line (device y) or a column line (device x).
struct CSheetLine {
  // At most one entry per table; empty for lines of no table.
  std::vector<CSheetLineOwner> owners;
  float position = 0.0f;
  // SheetLineKind bits.
  uint32_t kind = 0;
};

// The sheet columns and rows of one table: its left edge is column line
// firstColumn and its right edge column line lastColumn + 1; likewise
// for rows. All zero when the table's lines were not found.
struct CSheetTableSpan {
  uint64_t firstColumn = 0;
  uint64_t firstRow = 0;
  uint64_t lastColumn = 0;
  uint64_t lastRow = 0;
};

// Merged sheet cells, all bounds inclusive.
struct CSheetMerge {
  uint64_t firstColumn = 0;
  uint64_t firstRow = 0;
  uint64_t lastColumn = 0;
  uint64_t lastRow = 0;
};

// Adds `cell` to the entry of `table` (once), or a new entry {table,
// [cell]}.
void AddLineOwner(std::vector<CSheetLineOwner>& owners, uint32_t table, uint32_t cell);
// AddLineOwner for every cell of every entry of `source`, in order.
void MergeLineOwners(std::vector<CSheetLineOwner>& target, const std::vector<CSheetLineOwner>& source);
// True when some entry is for `table`.
bool HasLineOwnerTable(const std::vector<CSheetLineOwner>& owners, uint32_t table);
// True when the entry for `table` holds `cell`.
bool HasLineOwner(const std::vector<CSheetLineOwner>& owners, uint32_t table, uint32_t cell);
// Appends each value of `source` that `target` does not hold yet.
void AppendMissingValues(std::vector<uint32_t>& target, const std::vector<uint32_t>& source);
