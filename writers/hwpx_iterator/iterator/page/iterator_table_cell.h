#pragma once

// The parts of a table item: a grid cell (one width and height of the
// grid), a border entry (a line kind index, a colour and two further
// values) and a table cell (content, borders, colour and its span of grid
// cells, zero-based and inclusive).

#include <cstdint>
#include <memory>

#include "writers/hwpx_iterator/iterator/page/iterator_element.h"

namespace hwpx_iterator {

struct CIteratorGridCell {
  float width = 0;
  float height = 0;
};

struct CIteratorCellBorder {
  uint32_t kindIndex = 0;
  uint32_t color = 0;
  uint32_t value2 = 0;
  uint32_t value3 = 0;
  bool operator==(const CIteratorCellBorder&) const = default;
};

struct CIteratorTableCell {
  PageElementRef content;
  // Left, top, right, bottom; each may be absent.
  std::shared_ptr<CIteratorCellBorder> borders[4];
  uint32_t color = 0;
  uint64_t firstColumn = 0;
  uint64_t firstRow = 0;
  uint64_t lastColumn = 0;
  uint64_t lastRow = 0;
};

}  // namespace hwpx_iterator
