#pragma once

// The labelling of grid cells for form-field recognition: whether a grid
// is a table form (header rows and columns over empty body cells) or a
// looser form whose empty boxes have labels beside or above them; which
// cells become fields, which label them, and the labels composed from a
// table form's header cells.

#include <cstdint>

#include "platform/pdf/base/pdfium_wide_string.h"

class CGridCell;
class CPageGrid;

// The indices of CPageGrid::formCounters.
enum FormCounter : uint32_t {
  kEmptyCells = 0,
  kTextCells = 1,
  kLeftLabelCells = 2,
  kTopLabelCells = 3,
  kLongTextCells = 4,
  kSingleCells = 5,
  kMergedCells = 6,
  kRowMergedCells = 7,
  kColumnMergedCells = 8,
};

// CPageGrid::formKind values and formFlags bits.
enum FormTableKind : int32_t {
  kFormNotExamined = 0,
  kFormTable = 1,
  kFormNotTable = 2,
};
enum FormTableFlags : uint32_t {
  kFormHeaderRows = 0x1,
  kFormHeaderColumns = 0x2,
  kFormRowHeadersFirst = 0x4,
};

// Sets formKind and, for a table form, formFlags and the header bounds.
void ClassifyFormTable(CPageGrid& grid);
// Whether every merged cell lines up with the cells below and beside it.
bool AreMergedCellsAligned(const CPageGrid& grid);
// Marks field cells and pairs them with label cells.
void AssignCellLabels(CPageGrid& grid);
// Pairings of an empty cell with a label on its left, above it, or on its
// left spanning more rows; true when paired.
bool FindLeftLabel(CPageGrid& grid, CGridCell& cell);
bool FindUpperLabel(CPageGrid& grid, CGridCell& cell);
bool FindSpanningLeftLabel(CPageGrid& grid, CGridCell& cell);
// The label of a table form's field cell from the header cells of its row
// and column; empty unless the grid is a table form.
CPdfiumWideString ComposeHeaderText(const CPageGrid& grid, const CGridCell& cell);
