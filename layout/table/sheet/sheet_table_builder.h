#pragma once

// CSheetTableBuilder: lays one page out as a grid of sheet cells for the
// spreadsheet outputs. It sorts the page's content into table text, free
// text, text over pictures, table graphics, free paths and drawings;
// places row and column lines where table edges lie and where the text
// has its own rows and columns, merges lines that lie close together;
// turns table cells into merged sheet cells; and fills the page's
// CSheetGrid with the text, borders, fills and anchored objects of every
// cell.
//
// Rows and columns are bands of the displayed page (device space: points,
// origin top left, y down) between successive row and column lines. Text
// blocks are the page's text lines (the text tree's CTextLine items); the
// builder only points at them and resets their rectangles to the union of
// their words.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "layout/table/sheet/sheet_grid.h"
#include "layout/table/sheet/sheet_line.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CPageElement;
class CPathElement;
class CTableCell;
class CTableGrid;
class CTextLine;
class CTextWord;

class CSheetTableBuilder {
 public:
  // A builder for `page`, which must outlive it; both options on.
  explicit CSheetTableBuilder(CLayoutPage* page);
  virtual ~CSheetTableBuilder();
  CSheetTableBuilder(const CSheetTableBuilder&) = delete;
  CSheetTableBuilder& operator=(const CSheetTableBuilder&) = delete;

  // Set before Run: whether text over pictures, drawings and table
  // graphics are told apart, and whether pictures are placed at all.
  void SetSeparateGraphics(bool on) { separateGraphics = on; }
  void SetIncludePictures(bool on) { includePictures = on; }
  // Set before Run: rows of aligned text that the text's own table
  // reading found to be a table (device space: the upper and lower edge
  // of its rows, and its column edges, ascending, outer edges included).
  struct TextTable {
    float upper = 0.0f;
    float lower = 0.0f;
    std::vector<float> columnEdges;
  };
  void AddTextTable(TextTable table) { textTables.push_back(std::move(table)); }

  // Build; always 0. Running out of memory (a grid beyond
  // sheet_limits::kMaxSheetCells included) throws std::bad_alloc.
  int32_t Run();
  int32_t Build();

  // --- Content partition ---
  void CollectTextBlocks();
  void SeparateBlocksOverPictures();
  void SplitAtColumnGaps(CTextLine* block);
  void JoinWordSpacedBlocks(std::vector<CTextLine*>& blocks);
  void SplitBlocksAtCuts(std::vector<float>& cuts);
  std::shared_ptr<CTextLine> CopyOfWords(const std::vector<const CTextWord*>& words);
  bool IsTableDominated() const;
  void ProcessTableCells();
  void SeparatePicturesUnderText();
  void AssignGraphicsToTables();
  void SeparateDrawings();

  // --- Lines from the text ---
  // mode 0: free text (no owners); mode 1: the text of cell `cell` of
  // table `table`.
  void AddTextLines(std::vector<CTextLine*>& blocks, uint32_t mode, uint32_t table, uint32_t cell);
  void AddCellTextLines(uint32_t tableIndex, const CTableGrid& table, const CTableCell& cell);
  // The blocks of `list` with a word whose device centre lies in the
  // device rectangle of `cellRect` (left and upper edges inside).
  void CollectCellBlocks(const std::vector<CTextLine*>& list, std::vector<CTextLine*>* out,
                         const CPdfiumRect& cellRect) const;
  // Sorts by upper edge and groups blocks whose centres follow each other
  // closer than three mean heights.
  void GroupBlocksIntoBands(std::vector<CTextLine*>& blocks, std::vector<std::vector<CTextLine*>>* groups) const;
  // Blocks that have a band of the row cuts to themselves go to `lone`,
  // the others to `grid`.
  void SplitLoneBlocks(std::vector<CTextLine*>& blocks, std::vector<CTextLine*>* lone,
                       std::vector<CTextLine*>* grid, std::vector<float>& cuts) const;
  void AddCutLines(uint32_t table, uint32_t cell, std::vector<CSheetLine>& lines, const std::vector<float>& cuts,
                   uint32_t mode) const;

  // --- Lines from tables, and cell merges ---
  void AddTableEdgeLines();
  // Column lines at the inner column edges of the text tables that no
  // line already stands for and that run through no free block of the
  // table's rows.
  void AddTextTableColumns();
  // Whether the device centre of the block lies in the text table's rows
  // and columns; in those of any text table.
  bool InTextTable(const TextTable& table, const CTextLine* block) const;
  bool InAnyTextTable(const CTextLine* block) const;
  // Whether the block's (device) left end lines up with the left end that
  // the texts of the table rows in the column right of the text table
  // line at `line` share, or its right end with their shared right end.
  bool AlignsWithTextColumn(const CPdfiumRect& block, float line) const;
  void MergeCloseLines(std::vector<CSheetLine>& lines) const;
  void AddGraphicsExtentLines();
  // Row lines before the first and after the last one, where the centre
  // of a text block lies outside them.
  void AddTextExtentLines();
  void DropFreeRowLinesInTables();
  void DropFreeColumnLinesInTables();
  void MergeSpanningFreeBlocks();
  void ComputeTableSpans();
  void MergeTableCells(const CSheetTableSpan& span, const CTableGrid& table, uint32_t tableIndex);
  // Along a row (`alongRow`) the run walks column lines within row line
  // `top`; down a column, row lines within column line `left`.
  void AddCellMerges(const CSheetTableSpan& span, uint32_t tableIndex, uint32_t cell, uint64_t top, uint64_t left,
                     uint64_t count, bool alongRow);

  // --- The grid ---
  void FillSheetGrid();
  void ComputeColumnWidths();
  void WidenColumnsForNumbers();
  void ComputeRowHeights();
  void ComputeRowBlockCounts();
  // The cell index of table `tableIndex` covering sheet cell (row,
  // column); -1 outside the table's span (a rejected area gives -2).
  int32_t FindTableCellAt(const CTableGrid& table, int32_t tableIndex, int32_t row, int32_t column) const;

  // --- Cell content ---
  void FillCells();
  void FillWholeRow(uint64_t row);
  void CollectRowBlocks(std::vector<CTextLine*>* out, uint64_t row) const;
  void MergeOverflowingCells();
  void MergeCellsDown(uint64_t column, uint64_t firstRow, uint64_t lastRow);

  // --- Borders, fills and anchored objects ---
  void StyleCells();
  void CopyTableBorders(uint64_t row, uint64_t column, int32_t table);
  void ApplyCellGraphics(uint64_t row, uint64_t column, int32_t table, const CPdfiumRect& band);
  void FillFromPictures(const std::vector<std::shared_ptr<CPageElement>>& list, uint64_t row, uint64_t column,
                        const CPdfiumRect& band);
  void FillFromPaths(const std::vector<std::shared_ptr<CPathElement>>& list, uint64_t row, uint64_t column,
                     const CPdfiumRect& band);
  void CompleteFilledBorders(uint64_t row, uint64_t column);
  void PlacePictures(uint64_t row, uint64_t column, const CPdfiumRect& band);
  void PlaceTextBoxes(uint64_t row, uint64_t column, const CPdfiumRect& band);
  void PlaceDrawings(uint64_t row, uint64_t column, const CPdfiumRect& band);
  void AnchorPicture(const std::shared_ptr<CPageElement>& element, uint64_t row, uint64_t column,
                     const CPdfiumRect& band);

  // --- Merges and spans ---
  // Grows the first merge that overlaps the range (bounds inclusive) to
  // the union of both, or appends the range.
  void AddMerge(uint64_t firstColumn, uint64_t firstRow, uint64_t lastColumn, uint64_t lastRow);
  bool IsInTableSpan(uint64_t row, uint64_t column) const;
  // The index of the first span holding the cell; -1 when none does.
  int32_t FindTableSpanAt(uint64_t row, uint64_t column) const;
  bool IsRowInTableSpan(uint64_t row) const;
  bool LineOwnsSheetCell(const std::vector<CSheetLineOwner>& owners, int32_t tableIndex, int32_t row,
                         int32_t column) const;

  // --- Geometry ---
  CPdfiumRect DeviceRect(const CPdfiumRect& pageRect) const;
  CPdfiumPoint DeviceCentre(const CTextLine* block) const;
  // The device width of the page box.
  float DeviceWidth() const;
  // Whether a line is a rule of table `table` for sheet cell (row,
  // column): not when it is also a text edge of the table cell covering
  // that sheet cell.
  bool QualifiesAsRule(const CSheetLine& line, int32_t table, uint64_t row, uint64_t column) const;

  // Result of IsTableDominated.
  bool tablesDominate = false;
  // The grid made by FillSheetGrid (owned by the page).
  CSheetGrid* sheetGrid = nullptr;
  CLayoutPage* page;
  std::vector<CTextLine*> textBlocks;
  std::vector<std::vector<CTextLine*>> tableBlocks;
  std::vector<std::vector<std::shared_ptr<CPageElement>>> tablePictures;
  std::vector<std::shared_ptr<CPageElement>> picturesUnderText;
  std::vector<std::vector<std::shared_ptr<CPathElement>>> tablePaths;
  // Slots may be empty until SeparateDrawings.
  std::vector<std::shared_ptr<CPathElement>> freePaths;
  std::vector<std::shared_ptr<CPathElement>> drawings;
  // Slots are emptied as pictures move on.
  std::vector<std::shared_ptr<CPageElement>> pictures;
  std::vector<CTextLine*> blocksOverPictures;
  std::vector<CTextLine*> freeBlocks;
  std::vector<CTextLine*> loneBlocks;
  std::vector<CTextLine*> gridBlocks;
  std::vector<CSheetLine> rowLines;
  std::vector<CSheetLine> columnLines;
  std::vector<CSheetTableSpan> tableSpans;
  std::vector<CSheetMerge> merges;
  // The sheet row of every free block, in freeBlocks order.
  std::vector<uint64_t> freeTextRows;
  bool separateGraphics = true;
  bool includePictures = true;
  std::vector<TextTable> textTables;

 private:
  // Counts of a table's rules among the lines of its span, for
  // FindTableCellAt: rules[j] = rules of the table among lines
  // first..first + j - 1.
  struct RulePrefix {
    bool made = false;
    std::vector<uint32_t> rows;
    std::vector<uint32_t> columns;
  };
  const RulePrefix& RulePrefixOf(int32_t tableIndex) const;
  // The sheet row and column whose bands hold the point (left and upper
  // edges inside); false outside the grid.
  bool FindBand(float x, float y, uint64_t* row, uint64_t* column) const;
  // The first cell, rows outer, whose band holds the point with all its
  // edges; false when none does.
  bool FindFirstCellHolding(float x, float y, uint64_t* row, uint64_t* column) const;
  // Per cell, the index of the first merge holding it (-1 for none).
  void BuildMergeMap();
  int32_t MergeAt(uint64_t row, uint64_t column) const;
  CSheetCell& Cell(uint64_t row, uint64_t column) { return sheetGrid->cells[row][column]; }

  // A table cell of one table row and column that lines of other tables
  // (or free text) cut into several sheet rows or columns: its text goes
  // to one sheet cell, the widest column and tallest row among the pieces
  // on each cut axis, and the other pieces stay empty, unmerged.
  struct CutCell {
    uint64_t firstRow, lastRow, firstColumn, lastColumn;
    uint64_t row, column;  // the sheet cell taking the text
    bool rowsCut, columnsCut;
  };
  // The cell among lines first..last - 1 of `lines` whose band is the
  // widest (first of equals).
  static uint64_t WidestBand(const std::vector<CSheetLine>& lines, uint64_t first, uint64_t last);

  // The text table lines placed, each with the left and right end that
  // the texts of the table's rows in the column right of it share (NaN
  // for none).
  struct TextColumnEnds {
    float edge;
    float left;
    float right;
  };
  std::vector<TextColumnEnds> textColumnEnds_;
  mutable std::vector<RulePrefix> rulePrefixes_;
  std::vector<CutCell> cutCells_;
  // The merges of free text centred over several columns.
  std::vector<CSheetMerge> freeSpanMerges_;
  // Lines split off free text at column gaps; handed to the sheet grid.
  std::vector<std::shared_ptr<CTextLine>> splitBlocks_;
  std::vector<int32_t> mergeMap_;
  std::unordered_set<const CTextLine*> loneSet_;
  std::unordered_set<uint64_t> freeTextRowSet_;
  // Objects waiting to be anchored: (row-major index of the cell they
  // go to, slot), ascending, with the next one to place.
  struct AnchorQueue {
    std::vector<std::pair<uint64_t, size_t>> targets;
    size_t next = 0;
  };
  AnchorQueue pictureQueue_;
  AnchorQueue textBoxQueue_;
  AnchorQueue drawingQueue_;
};
