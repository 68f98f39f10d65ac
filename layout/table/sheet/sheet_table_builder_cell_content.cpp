// The text of every sheet cell: table text by its words, free text by the
// left end of its centre line, whole rows of free text into a row's first
// cell; reading order inside a cell; merges of cells whose text runs out
// of its row.

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "layout/extract/safe_sort.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_line.h"
#include "layout/table/sheet/sheet_table_builder.h"

namespace {

// The area {x1, x2, y1, y2} of a cell is held as {left, right, bottom, top}.
bool IsAreaSet(const CPdfiumRect& area) { return area.left < area.right && area.bottom < area.top; }

// Which merges cover a sheet cell and which cells take the text that
// falls into its band. A cell that is no merge's cell takes its own band;
// the top-left cell of the first merge holding it takes the whole merge;
// the other cells of a merge take nothing.
class CMergeCover {
 public:
  CMergeCover(const std::vector<CSheetMerge>& merges, uint64_t rows, uint64_t columns)
      : rows_(rows), columns_(columns), first_(rows * columns, -1), cover_(rows * columns, -1) {
    // Clamped copies; a merge starting outside the grid holds no cell.
    for (const CSheetMerge& m : merges) {
      CSheetMerge c = m;
      c.lastRow = std::min(c.lastRow, rows - 1);
      c.lastColumn = std::min(c.lastColumn, columns - 1);
      merges_.push_back(c);
    }
    for (size_t k = merges_.size(); k-- > 0;) {
      Paint(k, [&](size_t cell) { first_[cell] = static_cast<int32_t>(k); });
    }
    for (size_t k = 0; k < merges_.size(); ++k) {
      if (!IsOwnFirst(k)) continue;
      Paint(k, [&](size_t cell) {
        if (cover_[cell] < 0) {
          cover_[cell] = static_cast<int32_t>(k);
        } else {
          extra_[cell].push_back(static_cast<int32_t>(k));
        }
      });
    }
  }

  // The first merge holding the cell; -1 for none.
  int32_t FirstAt(uint64_t row, uint64_t column) const { return first_[row * columns_ + column]; }
  const CSheetMerge& Merge(int32_t k) const { return merges_[static_cast<size_t>(k)]; }

  // The cells (row-major indices) whose areas hold the band of (row,
  // column).
  void TargetsOf(uint64_t row, uint64_t column, std::vector<size_t>* out) const {
    out->clear();
    const size_t cell = row * columns_ + column;
    if (first_[cell] < 0) {
      out->push_back(cell);
      return;
    }
    auto add = [&](int32_t k) {
      const CSheetMerge& m = Merge(k);
      out->push_back(m.firstRow * columns_ + m.firstColumn);
    };
    if (cover_[cell] >= 0) add(cover_[cell]);
    auto extra = extra_.find(cell);
    if (extra != extra_.end()) {
      for (int32_t k : extra->second) add(k);
    }
  }

 private:
  template <typename F>
  void Paint(size_t k, F paint) const {
    const CSheetMerge& m = merges_[k];
    if (m.firstRow >= rows_ || m.firstColumn >= columns_) return;
    for (uint64_t r = m.firstRow; r <= m.lastRow; ++r) {
      for (uint64_t c = m.firstColumn; c <= m.lastColumn; ++c) paint(r * columns_ + c);
    }
  }
  // True when the merge's top-left cell takes it as its first merge.
  bool IsOwnFirst(size_t k) const {
    const CSheetMerge& m = merges_[k];
    return m.firstRow < rows_ && m.firstColumn < columns_ &&
           first_[m.firstRow * columns_ + m.firstColumn] == static_cast<int32_t>(k);
  }

  uint64_t rows_;
  uint64_t columns_;
  std::vector<CSheetMerge> merges_;
  std::vector<int32_t> first_;
  std::vector<int32_t> cover_;
  std::unordered_map<size_t, std::vector<int32_t>> extra_;
};

}  // namespace

bool CSheetTableBuilder::FindBand(float x, float y, uint64_t* row, uint64_t* column) const {
  auto bandOf = [](const std::vector<CSheetLine>& lines, float p, uint64_t* out) {
    if (lines.size() < 2) return false;
    const auto after =
        std::upper_bound(lines.begin(), lines.end(), p, [](float v, const CSheetLine& l) { return v < l.position; });
    if (after == lines.begin() || after == lines.end()) return false;
    *out = static_cast<uint64_t>(after - lines.begin()) - 1;
    return true;
  };
  return bandOf(rowLines, y, row) && bandOf(columnLines, x, column);
}

void CSheetTableBuilder::FillCells() {
  CSheetGrid& grid = *sheetGrid;
  const uint64_t rows = grid.rows;
  const uint64_t columns = grid.columns;
  if (rows == 0 || columns == 0) return;
  const CMergeCover cover(merges, rows, columns);
  std::vector<uint8_t> wholeRow(rows, 0);
  // A row outside the tables of a table-dominated page is one text along
  // the row when it holds one block; blocks side by side keep their own
  // cells, as a row of a sheet does (and a row whose lines are no
  // boundaries keeps its text that way too).
  std::vector<CTextLine*> rowBlocks;
  for (uint64_t r = 0; r < rows; ++r) {
    if (!tablesDominate || IsRowInTableSpan(r)) continue;
    rowBlocks.clear();
    CollectRowBlocks(&rowBlocks, r);
    wholeRow[r] = rowBlocks.size() == 1;
  }

  // The area of every cell that takes text, and whether it takes table
  // text (FillTableCell) or free text (FillFreeCell).
  std::vector<CPdfiumRect> areas(rows * columns);
  std::vector<uint8_t> takes(rows * columns, 0);  // 1 table text, 2 free text
  for (uint64_t r = 0; r < rows; ++r) {
    if (wholeRow[r]) continue;
    for (uint64_t c = 0; c < columns; ++c) {
      uint64_t lastRow = r;
      uint64_t lastColumn = c;
      const int32_t k = cover.FirstAt(r, c);
      if (k >= 0) {
        const CSheetMerge& m = cover.Merge(k);
        if (m.firstRow != r || m.firstColumn != c) continue;
        lastRow = m.lastRow;
        lastColumn = m.lastColumn;
      }
      areas[r * columns + c] = CPdfiumRect::FromLRBT(columnLines[c].position, columnLines[lastColumn + 1].position,
                                                     rowLines[r].position, rowLines[lastRow + 1].position);
      takes[r * columns + c] = IsInTableSpan(r, c) ? 1 : 2;
    }
  }

  // A table cell cut only by foreign lines takes its text in one sheet
  // cell, whose area is the whole table cell on the cut axes; its other
  // pieces take nothing.
  std::vector<int32_t> cutOf(rows * columns, -1);
  for (size_t k = 0; k < cutCells_.size(); ++k) {
    const CutCell& cut = cutCells_[k];
    if (cut.lastRow >= rows || cut.lastColumn >= columns) continue;
    for (uint64_t r = cut.firstRow; r <= cut.lastRow; ++r) {
      for (uint64_t c = cut.firstColumn; c <= cut.lastColumn; ++c) {
        if (cutOf[r * columns + c] < 0) cutOf[r * columns + c] = static_cast<int32_t>(k);
      }
    }
  }
  std::vector<size_t> targets;
  auto redirect = [&](uint64_t* r, uint64_t* c) {
    const int32_t k = cutOf[*r * columns + *c];
    if (k < 0) return;
    const CutCell& cut = cutCells_[static_cast<size_t>(k)];
    if (cut.rowsCut) *r = cut.row;
    if (cut.columnsCut) *c = cut.column;
  };
  for (const CutCell& cut : cutCells_) {
    if (cut.lastRow >= rows || cut.lastColumn >= columns) continue;
    uint64_t r = cut.firstRow, c = cut.firstColumn;
    redirect(&r, &c);
    cover.TargetsOf(r, c, &targets);
    for (size_t cell : targets) {
      CPdfiumRect& area = areas[cell];
      if (!IsAreaSet(area)) continue;
      if (cut.columnsCut) {
        area.left = std::min(area.left, columnLines[cut.firstColumn].position);
        area.right = std::max(area.right, columnLines[cut.lastColumn + 1].position);
      }
      if (cut.rowsCut) {
        area.bottom = std::min(area.bottom, rowLines[cut.firstRow].position);
        area.top = std::max(area.top, rowLines[cut.lastRow + 1].position);
      }
    }
  }

  auto put = [&](size_t cell, CTextLine* block) {
    CSheetCell& target = grid.cells[cell / columns][cell % columns];
    target.blocks.push_back(block);
    if (!IsAreaSet(target.rect)) target.rect = areas[cell];
  };

  // Table text: a block goes into every table cell whose area holds the
  // device centre of one of its words, once per cell.
  std::set<std::pair<size_t, const CTextLine*>> placed;
  for (const std::vector<CTextLine*>& entry : tableBlocks) {
    for (CTextLine* block : entry) {
      if (!block) continue;
      std::vector<size_t> cellsOfBlock;
      for (const auto& word : block->words) {
        if (!word) continue;
        const CPdfiumRect w = DeviceRect(word->rect);
        uint64_t r, c;
        if (!FindBand((w.left + w.right) * 0.5f, (w.bottom + w.top) * 0.5f, &r, &c)) continue;
        redirect(&r, &c);
        cover.TargetsOf(r, c, &targets);
        for (size_t cell : targets) {
          if (takes[cell] == 1 && std::find(cellsOfBlock.begin(), cellsOfBlock.end(), cell) == cellsOfBlock.end()) {
            cellsOfBlock.push_back(cell);
          }
        }
      }
      for (size_t cell : cellsOfBlock) {
        if (placed.insert({cell, block}).second) put(cell, block);
      }
    }
  }

  // Free text, by its anchor point (device left, centre y). Text outside
  // the tables of aligned text goes where it would go without their
  // column lines (the first sheet column of the band it would have had),
  // so that those lines part no pieces of a line elsewhere on the page;
  // only text lined up with a table's column (rows of the table that its
  // reading left out, or text wrapped in the column) stays in it, and the
  // pieces after it in its row stay with it or go further right.
  std::unordered_map<const CTextLine*, uint64_t> textTableColumns;
  if (!textTables.empty()) {
    std::map<uint64_t, std::vector<std::pair<float, const CTextLine*>>> byRow;
    std::unordered_map<const CTextLine*, uint64_t> walked;
    auto visit = [&](const std::vector<CTextLine*>& blocks) {
      for (const CTextLine* block : blocks) {
        if (!block) continue;
        const CPdfiumRect d = DeviceRect(block->rect);
        uint64_t r, c;
        if (!FindBand(d.left, (d.bottom + d.top) * 0.5f, &r, &c)) continue;
        if (!InAnyTextTable(block)) {
          while (c > 0 && (columnLines[c].kind & kTextTableEdge) && !AlignsWithTextColumn(d, columnLines[c].position)) {
            --c;
          }
        }
        walked[block] = c;
        byRow[r].emplace_back(d.left, block);
      }
    };
    if (tablesDominate) {
      visit(freeBlocks);
    } else {
      visit(gridBlocks);
      visit(loneBlocks);
    }
    for (auto& [row, pieces] : byRow) {
      SafeStableSort(pieces, [](const auto& a, const auto& b) { return a.first < b.first; });
      uint64_t least = 0;
      for (const auto& [left, block] : pieces) {
        least = std::max(least, walked[block]);
        textTableColumns[block] = least;
      }
    }
  }
  const float firstLine = columnLines.front().position;
  auto freeTargets = [&](CTextLine* block, std::vector<size_t>* out) {
    out->clear();
    const CPdfiumRect d = DeviceRect(block->rect);
    uint64_t r, c;
    if (!FindBand(d.left, (d.bottom + d.top) * 0.5f, &r, &c)) return;
    std::vector<size_t> all;
    auto take = [&](uint64_t column) {
      cover.TargetsOf(r, column, &all);
      for (size_t cell : all) {
        if (takes[cell] == 2) out->push_back(cell);
      }
    };
    const auto found = textTableColumns.find(block);
    if (found != textTableColumns.end() && found->second != c) take(found->second);
    if (out->empty()) take(c);
  };
  // Per cell, in cell order, the free blocks it takes: grid blocks first,
  // then lone blocks (which go to the row's first cell outside tables).
  std::vector<std::vector<std::pair<CTextLine*, bool>>> freeAt;
  std::unordered_map<size_t, std::vector<std::pair<CTextLine*, bool>>> freeOf;
  auto collect = [&](const std::vector<CTextLine*>& blocks, bool lone) {
    for (CTextLine* block : blocks) {
      if (!block) continue;
      freeTargets(block, &targets);
      for (size_t cell : targets) freeOf[cell].push_back({block, lone});
    }
  };
  if (tablesDominate) {
    collect(freeBlocks, false);
  } else if (!gridBlocks.empty() || !loneBlocks.empty()) {
    collect(gridBlocks, false);
    collect(loneBlocks, true);
  }
  std::vector<size_t> freeCells;
  freeCells.reserve(freeOf.size());
  for (const auto& entry : freeOf) freeCells.push_back(entry.first);
  std::sort(freeCells.begin(), freeCells.end());

  size_t nextFree = 0;
  for (uint64_t r = 0; r < rows; ++r) {
    if (wholeRow[r]) {
      FillWholeRow(r);
      grid.wideTextRows.push_back(r);
      continue;
    }
    for (; nextFree < freeCells.size() && freeCells[nextFree] < (r + 1) * columns; ++nextFree) {
      const size_t cell = freeCells[nextFree];
      for (const auto& [block, lone] : freeOf[cell]) {
        if (!lone || IsRowInTableSpan(r)) {
          put(cell, block);
          continue;
        }
        CSheetCell& first = grid.cells[r][0];
        first.blocks.push_back(block);
        const float left = DeviceRect(block->rect).left;
        if (left > firstLine) first.gaps.push_back(left - firstLine);
      }
    }
  }

  // Reading order: a before b when b lies below a, else, overlapping
  // vertically, when a starts further left; of two that start at the same
  // left, the upper first.
  for (std::vector<CSheetCell>& row : grid.cells) {
    for (CSheetCell& cell : row) {
      if (cell.blocks.size() < 2) continue;
      std::vector<std::pair<CPdfiumRect, CTextLine*>> keyed;
      keyed.reserve(cell.blocks.size());
      for (CTextLine* block : cell.blocks) keyed.emplace_back(DeviceRect(block->rect), block);
      SafeStableSort(keyed, [](const auto& a, const auto& b) {
        if (a.first.bottom > b.first.top) return false;
        if (b.first.bottom > a.first.top) return true;
        return a.first.left < b.first.left || (a.first.left == b.first.left && a.first.bottom < b.first.bottom);
      });
      for (size_t i = 0; i < keyed.size(); ++i) cell.blocks[i] = keyed[i].second;
    }
  }
}

void CSheetTableBuilder::FillWholeRow(uint64_t row) {
  if (freeBlocks.empty() || row >= sheetGrid->cells.size() || sheetGrid->cells[row].empty()) return;
  std::vector<CTextLine*> blocks;
  CollectRowBlocks(&blocks, row);
  std::vector<std::pair<CPdfiumRect, CTextLine*>> keyed;
  keyed.reserve(blocks.size());
  for (CTextLine* block : blocks) keyed.emplace_back(DeviceRect(block->rect), block);
  if (keyed.size() > 1) {
    SafeStableSort(keyed, [](const auto& a, const auto& b) { return a.first.left < b.first.left; });
  }
  CSheetCell& cell = sheetGrid->cells[row][0];
  float x = columnLines.front().position;
  for (const auto& [rect, block] : keyed) {
    cell.blocks.push_back(block);
    cell.gaps.push_back(rect.left <= x ? 0.0f : rect.left - x);
    x = rect.right;
  }
}

void CSheetTableBuilder::CollectRowBlocks(std::vector<CTextLine*>* out, uint64_t row) const {
  if (rowLines.empty() || row + 1 >= rowLines.size()) return;
  const CSheetLine& upper = rowLines[row];
  const CSheetLine& lower = rowLines[row + 1];
  if (!(upper.kind & kBoundary) || !(lower.kind & kBoundary)) return;
  for (CTextLine* block : freeBlocks) {
    if (!block) continue;
    const float y = DeviceCentre(block).y;
    if (upper.position <= y && y < lower.position) out->push_back(block);
  }
}

void CSheetTableBuilder::MergeOverflowingCells() {
  CSheetGrid& grid = *sheetGrid;
  const uint64_t rows = grid.rows;
  const uint64_t columns = grid.columns;
  if (rows == 0 || columns == 0) return;
  std::vector<uint8_t> up(rows * columns, 0);
  std::vector<uint8_t> down(rows * columns, 0);
  for (uint64_t r = 0; r < rows; ++r) {
    for (uint64_t c = 0; c < columns; ++c) {
      const CSheetCell& cell = grid.cells[r][c];
      if (cell.blocks.empty() || !IsAreaSet(cell.rect)) continue;
      CPdfiumRect u;
      for (const CTextLine* block : cell.blocks) {
        const CPdfiumRect d = DeviceRect(block->rect);
        if (u.left >= u.right || u.bottom >= u.top) {
          u = d;
        } else {
          u.Union(d);
        }
      }
      const float h = (u.top - u.bottom) * 0.2f;
      down[r * columns + c] = u.top > cell.rect.top + h;
      up[r * columns + c] = u.bottom < cell.rect.bottom - h;
    }
  }
  for (uint64_t c = 0; c < columns; ++c) {
    int64_t start = -1;
    int64_t end = -1;
    int64_t remembered = -1;
    bool open = false;
    auto close = [&]() {
      if (open && start != -1 && end > start) {
        MergeCellsDown(c, static_cast<uint64_t>(start), static_cast<uint64_t>(end));
      }
    };
    for (uint64_t r = 0; r < rows; ++r) {
      const bool isUp = up[r * columns + c];
      const bool isDown = down[r * columns + c];
      const bool last = r + 1 == rows;
      bool extend = false;  // step 4 of the scan
      if (isUp) {
        if (!open && start == -1 && r > 0) {
          start = static_cast<int64_t>(r) - 1;
          open = true;
        }
        end = static_cast<int64_t>(r);
        remembered = start;
        extend = isDown;
      } else if (isDown) {
        close();
        open = false;
        end = -1;
        remembered = -1;
        extend = true;
      }
      if (extend) {
        if (!open && remembered == -1) {
          open = true;
          start = static_cast<int64_t>(r);
        } else {
          start = remembered;
        }
        if (!last) end = static_cast<int64_t>(r) + 1;
      }
      if (!last && (isDown || up[(r + 1) * columns + c])) continue;
      close();
      start = -1;
      end = -1;
      open = false;
    }
  }
}

void CSheetTableBuilder::MergeCellsDown(uint64_t column, uint64_t firstRow, uint64_t lastRow) {
  CSheetGrid& grid = *sheetGrid;
  if (lastRow <= firstRow || lastRow >= grid.rows || column >= grid.columns) return;
  CSheetCell& top = grid.cells[firstRow][column];
  for (uint64_t r = firstRow + 1; r <= lastRow; ++r) {
    CSheetCell& lower = grid.cells[r][column];
    top.blocks.insert(top.blocks.end(), lower.blocks.begin(), lower.blocks.end());
    if (IsAreaSet(top.rect)) {
      if (IsAreaSet(lower.rect)) top.rect.Union(lower.rect);
    } else {
      top.rect = lower.rect;
    }
    lower.blocks.clear();
    lower.rect = CPdfiumRect();
  }
  AddMerge(column, firstRow, column, lastRow);
}
