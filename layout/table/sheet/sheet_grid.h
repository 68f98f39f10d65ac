#pragma once

// CSheetGrid: a page laid out as a spreadsheet: rows and columns of sheet
// cells (device space, points, y down), their text blocks, borders and
// fills, the row heights and column widths, the merged ranges, the table
// ranges, and the pictures, drawings and text boxes anchored to cells. The
// laid-out page owns the grid; the spreadsheet writers read it through the
// sheet exporter.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/table/grid/grid_border.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPageElement;
class CTextLine;

// One sheet cell.
struct CSheetCell {
  // The cell's text lines in reading order (not owned).
  std::vector<CTextLine*> blocks;
  // The cell's area in device space: left, right, upper edge (`bottom`)
  // and lower edge (`top`); not set when left >= right or bottom >= top.
  CPdfiumRect rect;
  // Horizontal space before each block, in points, for text that runs
  // along a whole row; empty otherwise.
  std::vector<float> gaps;
  // Sides on a table's rule: 1 left, 2 right, 4 top, 8 bottom.
  uint32_t borderSides = 0;
  // ARGB background; 0xFFFFFFFF means no fill.
  uint32_t fillColor = 0xFFFFFFFF;
  CGridBorder leftBorder;
  CGridBorder topBorder;
  CGridBorder rightBorder;
  CGridBorder bottomBorder;
};

// An object anchored to a sheet cell.
struct CSheetAnchor {
  uint64_t row = 0;
  uint64_t column = 0;
  // A page element for pictures and drawings, a text line for text boxes
  // (not owned).
  CPageElement* object = nullptr;
  // From the row's upper line down to the object's upper edge, and from
  // the column's left line to its left edge, in points.
  float offsetY = 0.0f;
  float offsetX = 0.0f;
};

// A merged range, 1-based and inclusive.
struct CSheetGridMerge {
  uint64_t firstRow = 0;
  uint64_t firstColumn = 0;
  uint64_t lastRow = 0;
  uint64_t lastColumn = 0;
};

// A table's range, 1-based and inclusive (column first).
struct CSheetGridTable {
  uint64_t firstColumn = 0;
  uint64_t firstRow = 0;
  uint64_t lastColumn = 0;
  uint64_t lastRow = 0;
};

class CSheetGrid {
 public:
  uint64_t rows = 0;
  uint64_t columns = 0;
  // One per row, in points.
  std::vector<float> rowHeights;
  // One per row: the largest number of text blocks in one cell of it.
  std::vector<uint32_t> rowBlockCounts;
  // One per column, in points.
  std::vector<float> columnWidths;
  // `rows` rows of `columns` cells.
  std::vector<std::vector<CSheetCell>> cells;
  // Rows holding text that runs along the whole row (repeats possible).
  std::vector<uint64_t> wideTextRows;
  // Lines of free text that the grid builder split off at column gaps;
  // cells point at them.
  std::vector<std::shared_ptr<CTextLine>> ownedBlocks;
  std::vector<CSheetAnchor> pictureAnchors;
  std::vector<CSheetAnchor> drawingAnchors;
  std::vector<CSheetAnchor> textBoxAnchors;
  std::vector<CSheetGridTable> tableRanges;
  std::vector<CSheetGridMerge> mergeRanges;
};
