#pragma once

// TableCellSlot: one position of a writer table, as the table exporter
// lays the grid's cells out in writer order (rows from the top).

#include <cstdint>

class CTableCell;

// One position of the writer's table.
struct TableCellSlot {
  // The table row of the position, counted from the bottom, and column.
  int32_t gridRow = 0;
  int32_t gridColumn = 0;
  // Set on the top positions of a cell spanning rows, and on the positions
  // that start a span of columns.
  int32_t rowSpan = 0;
  int32_t columnSpan = 0;
  // The position continues a span from above or from the left.
  uint8_t verticalContinuation = 0;
  uint8_t horizontalContinuation = 0;
  // The cell covering the position.
  CTableCell* cell = nullptr;
};
