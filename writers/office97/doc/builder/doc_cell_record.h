#pragma once

// CDocCellRecord: what a table row keeps of one cell (or of its row end)
// until the table is finished: the column number, the story that holds the
// cell's text, its four borders (Brc, top, left, bottom, right), its merge
// flags, width and shading.

#include <array>
#include <cstdint>
#include <memory>

#include "writers/office97/doc/file/word_document_properties.h"
#include "writers/office97/doc/sprm/table_operands.h"

namespace doc97 {

using Brc = std::array<uint8_t, 8>;

// The nil border: no line.
inline constexpr Brc kNilBrc = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};

struct CDocCellRecord {
  int64_t index = 0;
  std::shared_ptr<WordDocumentProperties> story;
  std::array<Brc, 4> borders = {kNilBrc, kNilBrc, kNilBrc, kNilBrc};
  uint8_t verticallyMerged = 0;
  // The cell's place in a vertical merge, set when the table ends: 0 none,
  // 1 merged with the cell above, 3 the first cell of the merge.
  uint8_t verticalMerge = 0;
  uint8_t horizontallyMerged = 0;
  int32_t width = 0;
  uint8_t hasContent = 0;
  // The cell's fill: clear (ipat 0) over the back colour; the automatic
  // colour for none.
  SHD shading;
};

// Border sides in the record's order.
enum CellSide : size_t { kCellTop = 0, kCellLeft = 1, kCellBottom = 2, kCellRight = 3 };

}  // namespace doc97
