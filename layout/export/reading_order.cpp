/*
 * Flattens a page into one paragraph list by first gathering sortable blocks and then joining
 * them. Each paragraph outside a table becomes a block of its own, while a whole table becomes a
 * single block, so sorting can't slip other text between its cells. The results hold raw pointers
 * into the page, which must outlive them.
 */
#include "layout/export/reading_order.h"

#include <algorithm>
#include <memory>
#include <set>

#include "layout/model/layout_page.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"

namespace {

// Paragraphs (or a table's cells) and where they stand: order number, top
// and left edge on the page image.
struct TextBlock {
  uint64_t order = 0;
  float top = 0.0f;
  float left = 0.0f;
  std::vector<ReadingParagraph> paragraphs;
};

void CollectParagraphs(const CLayoutPage& page, const CTextFrame& frame, bool inTable, std::vector<TextBlock>* out) {
  // Word gaps are measured on the page image, which the page's /Rotate
  // turns: the lines read at the frame's direction less that turn.
  const int32_t rotation = ((page.GetRotation() - frame.GetRotation()) % 360 + 360) % 360;
  auto add = [&](const CTextColumn& column) {
    for (const auto& paragraph : column.paragraphs) {
      if (!paragraph) continue;
      CRectUnion words;
      for (const auto& line : paragraph->lines)
        for (const auto& word : line->words)
          if (word) words.Add(word->rect);
      const CPdfiumRect box = page.PageToDeviceRect(words.Get());
      // The box's bottom serves as the top edge: the sort is ascending, so the smaller value comes
      // first.
      out->push_back({paragraph->orderNumber, box.bottom, box.left, {{paragraph.get(), rotation, inTable}}});
    }
  };
  for (const auto& band : frame.bands) {
    if (!band) continue;
    for (const auto& column : band->columns)
      if (column) add(*column);
  }
  for (const auto& column : frame.floatingLines)
    if (column) add(*column);
}

}  // namespace

std::vector<ReadingParagraph> ParagraphsInReadingOrder(const CLayoutPage& page) {
  std::vector<TextBlock> blocks;
  for (const auto& frame : page.items)
    if (frame) CollectParagraphs(page, *frame, false, &blocks);
  for (const auto& table : page.tables) {
    if (!table || !table->grid || table->grid->rowEdges.size() < 2) continue;
    TextBlock block;
    std::set<const CTableCell*> seen;
    // Row 0 is the table's lowest row, so counting down reads from the top.
    for (int32_t row = table->rows - 1; row >= 0; --row) {
      for (int32_t column = 0; column < table->columns; ++column) {
        const CTableCell* cell = table->GetCellAt(row, column);
        // A cell returned for several grid positions is read only at the first one reached.
        if (!cell || !cell->frame || !seen.insert(cell).second) continue;
        // The table takes its cells' highest order number: cells numbered 4, 7 and 5 place it at
        // 7, after a paragraph numbered 6.
        block.order = std::max(block.order, cell->frame->orderNumber);
        std::vector<TextBlock> cells;
        CollectParagraphs(page, *cell->frame, true, &cells);
        // Only the paragraphs are kept; inside a cell they stay in collection order, unsorted.
        for (const TextBlock& c : cells) block.paragraphs.insert(block.paragraphs.end(), c.paragraphs.begin(), c.paragraphs.end());
      }
    }
    const CPdfiumRect box = page.PageToDeviceRect(table->grid->GetOuterRect());
    block.top = box.bottom;
    block.left = box.left;
    blocks.push_back(std::move(block));
  }
  // Full ties keep the order of collection, frames before tables.
  std::stable_sort(blocks.begin(), blocks.end(), [](const TextBlock& a, const TextBlock& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.top != b.top) return a.top < b.top;
    return a.left < b.left;
  });
  std::vector<ReadingParagraph> paragraphs;
  for (const TextBlock& block : blocks) paragraphs.insert(paragraphs.end(), block.paragraphs.begin(), block.paragraphs.end());
  return paragraphs;
}
