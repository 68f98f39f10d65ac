#pragma once

// Table cells of the iterator page model for the table tests: a cell
// spanning columns c0..c1 and rows r0..r1 of its table's lattice.

#include <cstdint>
#include <memory>

#include "writers/hwpx_iterator/iterator/page/iterator_table_cell.h"

namespace hwpx_iterator::table_cells {

inline std::shared_ptr<CIteratorTableCell> Cell(uint64_t c0, uint64_t r0, uint64_t c1, uint64_t r1) {
  auto cell = std::make_shared<CIteratorTableCell>();
  cell->firstColumn = c0;
  cell->firstRow = r0;
  cell->lastColumn = c1;
  cell->lastRow = r1;
  return cell;
}

}  // namespace hwpx_iterator::table_cells
