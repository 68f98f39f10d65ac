// The partition of a page's content: text blocks inside tables, free text,
// text over pictures, pictures and paths of tables, free paths and
// drawings.

#include <algorithm>

#include "layout/extract/rect_math.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/sheet/sheet_geometry.h"
#include "layout/table/sheet/sheet_table_builder.h"

namespace {

// Resets the block's rectangle to the union of its words, from the first
// one's (all zero without words).
void ResetBlockRect(CTextLine& block) {
  // The first word replaces the rectangle and only later ones are joined to it, so the result does
  // not depend on how Union treats a default rectangle.
  bool first = true;
  CPdfiumRect rect;
  for (const auto& word : block.words) {
    if (!word) continue;
    if (first) {
      rect = word->rect;
      first = false;
    } else {
      rect.Union(word->rect);
    }
  }
  block.rect = rect;
}

// Calls the visitor for raw lines first, then the lines of the bands, then the floating lines;
// this order becomes the order of textBlocks. Null containers are skipped here, but a null line is
// passed on, so the visitor has to test for it.
template <typename Visit>
void VisitFrameBlocks(CTextFrame& frame, Visit visit) {
  for (auto& line : frame.rawLines) visit(line.get());
  for (auto& band : frame.bands) {
    if (!band) continue;
    for (auto& column : band->columns) {
      if (!column) continue;
      for (auto& paragraph : column->paragraphs) {
        if (!paragraph) continue;
        for (auto& line : paragraph->lines) visit(line.get());
      }
    }
  }
  for (auto& column : frame.floatingLines) {
    if (!column) continue;
    for (auto& paragraph : column->paragraphs) {
      if (!paragraph) continue;
      for (auto& line : paragraph->lines) visit(line.get());
    }
  }
}

}  // namespace

// Works in two passes: the first gathers the blocks of frames turned by a multiple of 90 degrees,
// the second sorts them by how they lie to the tables. A block crossing a table's edge lands both
// in that table's list and in freeBlocks, and a block touching two tables is listed with both.
void CSheetTableBuilder::CollectTextBlocks() {
  const CPdfiumRect pageBox = page->GetPageSize();
  for (const auto& frame : page->items) {
    if (!frame || frame->GetRotation() % 90 != 0) continue;
    VisitFrameBlocks(*frame, [&](CTextLine* block) {
      if (!block) return;
      // The rectangle is rewritten in the layout model itself, before the page test, so later
      // steps see the same word-based bounds.
      ResetBlockRect(*block);
      // A block that sticks out of the page goes into no list at all and so adds nothing to the
      // sheet.
      if (pageBox.Contains(block->rect)) textBlocks.push_back(block);
    });
  }
  if (textBlocks.empty()) return;
  tableBlocks.resize(page->tables.size());
  std::vector<CPdfiumRect> tables;
  tables.reserve(page->tables.size());
  // A null table still gets an entry, an all-zero outer rectangle before conversion, so that index
  // i means the same table in tables, tableBlocks and page->tables.
  for (const auto& table : page->tables) tables.push_back(DeviceRect(TableOuterRect(table.get())));
  for (CTextLine* block : textBlocks) {
    if (tables.empty()) {
      freeBlocks.push_back(block);
      continue;
    }
    const CPdfiumRect b = DeviceRect(block->rect);
    bool inside = false;
    for (size_t i = 0; i < tables.size(); ++i) {
      if (RectsOverlap(b, tables[i])) tableBlocks[i].push_back(block);
      if (tables[i].Contains(b)) inside = true;
    }
    // Overlap is enough for a table's list, but only full containment in one table keeps a block
    // out of the free text.
    if (!inside) freeBlocks.push_back(block);
  }
}

// Tests against the page's own picture list, not the builder's pictures, so it works the same when
// includePictures is off. Blocks moved out here are no longer in freeBlocks when Build derives
// lines from the free text. Both lists keep the reading order of the input.
void CSheetTableBuilder::SeparateBlocksOverPictures() {
  std::vector<CTextLine*> kept;
  kept.reserve(freeBlocks.size());
  for (CTextLine* block : freeBlocks) {
    const bool overPicture =
        block && std::any_of(page->pictureElements.begin(), page->pictureElements.end(),
                             [&](const auto& picture) { return picture && RectsOverlap(block->rect, picture->rect); });
    (overPicture ? blocksOverPictures : kept).push_back(block);
  }
  freeBlocks = std::move(kept);
}

// Compares the summed table areas with a quarter of the box around all text blocks, those inside
// tables included. With text spanning 400 by 600, the limit is 60000: one table of 300 by 250
// (75000) dominates, one of 200 by 250 (50000) does not. Tables that overlap count in full each.
bool CSheetTableBuilder::IsTableDominated() const {
  if (page->tables.empty()) return false;
  float tableArea = 0.0f;
  for (const auto& table : page->tables) {
    const CPdfiumRect outer = TableOuterRect(table.get());
    tableArea += (outer.right - outer.left) * (outer.top - outer.bottom);
  }
  CPdfiumRect extent;
  bool first = true;
  for (const CTextLine* block : textBlocks) {
    const CPdfiumRect d = DeviceRect(block->rect);
    if (first) {
      extent = d;
      first = false;
    } else {
      extent.Union(d);
    }
  }
  return tableArea > 0.25f * (extent.right - extent.left) * (extent.top - extent.bottom);
}

void CSheetTableBuilder::ProcessTableCells() {
  // tableBlocks is sized only after at least one text block was found, so an empty list also
  // covers a page that has tables but no text.
  if (tableBlocks.empty()) return;
  for (size_t i = 0; i < page->tables.size(); ++i) {
    const CTableGrid* table = page->tables[i].get();
    if (!table) continue;
    for (const auto& cell : table->cells) {
      if (cell) AddCellTextLines(static_cast<uint32_t>(i), *table, *cell);
    }
  }
}

void CSheetTableBuilder::SeparatePicturesUnderText() {
  if (freeBlocks.empty() || pictures.empty()) return;
  for (auto& picture : pictures) {
    if (!picture) continue;
    const bool underText = std::any_of(freeBlocks.begin(), freeBlocks.end(), [&](const CTextLine* block) {
      return block && RectsOverlap(block->rect, picture->rect);
    });
    if (underText) {
      picturesUnderText.push_back(picture);
      // The slot is emptied rather than erased, which keeps the loop valid; later loops over
      // pictures skip null entries.
      picture.reset();
    }
  }
}

void CSheetTableBuilder::AssignGraphicsToTables() {
  // The free paths are set before the test for tables because SeparateDrawings reads them on pages
  // without tables too.
  freePaths = page->pathElements;
  // The loop reads this second list, so a path already taken out of freePaths by one table is
  // still offered to the tables after it.
  const std::vector<std::shared_ptr<CPathElement>> paths = page->pathElements;
  if (page->tables.empty()) return;
  tablePictures.assign(page->tables.size(), {});
  tablePaths.assign(page->tables.size(), {});
  for (size_t i = 0; i < page->tables.size(); ++i) {
    const CPdfiumRect t = DeviceRect(TableOuterRect(page->tables[i].get()));
    for (auto& picture : pictures) {
      if (picture && RectsOverlap(DeviceRect(picture->rect), t)) {
        tablePictures[i].push_back(picture);
        // A picture taken from this list belongs to the first table it overlaps. Pictures under
        // text, handled next, stay in their list and may be added to several tables.
        picture.reset();
      }
    }
    for (const auto& picture : picturesUnderText) {
      if (picture && RectsOverlap(DeviceRect(picture->rect), t)) tablePictures[i].push_back(picture);
    }
    for (size_t k = 0; k < paths.size(); ++k) {
      if (!paths[k]) continue;
      const CPdfiumRect d = DeviceRect(paths[k]->rect);
      if (!RectsOverlap(d, t)) continue;
      // A path stops being free only when more than half of its area lies in the table, yet it is
      // listed with the table on any overlap. A 100 by 10 path with 60 by 10 inside (600 of 1000)
      // leaves freePaths; with 40 by 10 inside it stays in both lists. A path of zero area fails
      // the strict comparison and stays free.
      if (RectArea(Intersected(d, t)) > 0.5f * RectArea(d)) freePaths[k].reset();
      tablePaths[i].push_back(paths[k]);
    }
  }
}

// A free path becomes a drawing only when it is no line segment and touches neither free text nor
// text over pictures. Blocks held only in tableBlocks are not tested. Afterwards freePaths has the
// remaining paths in their old order and without null entries.
void CSheetTableBuilder::SeparateDrawings() {
  std::vector<std::shared_ptr<CPathElement>> kept;
  kept.reserve(freePaths.size());
  auto touches = [&](const std::vector<CTextLine*>& blocks, const CPathElement& path) {
    return std::any_of(blocks.begin(), blocks.end(),
                       [&](const CTextLine* block) { return block && RectsOverlap(path.rect, block->rect); });
  };
  for (auto& path : freePaths) {
    if (!path) continue;
    const bool touchesText = touches(freeBlocks, *path) || touches(blocksOverPictures, *path);
    if (!touchesText && !IsLineSegmentPath(*path)) {
      drawings.push_back(std::move(path));
    } else {
      kept.push_back(std::move(path));
    }
  }
  freePaths = std::move(kept);
}
