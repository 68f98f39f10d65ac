/*
 * Measures, searches and edits a table item, whose grid is described twice. Rectangles and hit
 * tests use the lattice of corner points, while column widths and row heights are read and written
 * on the grid cells in `rows`; setting a size leaves the lattice as it was. Merging works on the
 * list of table cells, putting one span in place of several.
 */
#include "writers/hwpx_iterator/iterator/page/iterator_table.h"

#include <algorithm>
#include <set>
#include <utility>

namespace hwpx_iterator {

std::shared_ptr<CIteratorElement> CIteratorTable::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorTable(*this));
}

bool GetCellRect(const CIteratorTable& table, PageRect* rect, const CIteratorTableCell& cell) {
  const auto& lattice = table.lattice;
  if (cell.lastRow < cell.firstRow || cell.lastColumn < cell.firstColumn) return false;
  // The empty test comes first because size() - 1 would wrap around on an empty lattice. As the
  // span is not reversed, bounding its last row and column bounds the first ones too.
  if (lattice.empty() || cell.lastRow >= lattice.size() - 1) return false;
  const auto& top = lattice[cell.firstRow];
  const auto& bottom = lattice[cell.lastRow + 1];
  if (top.empty() || bottom.empty()) return false;
  if (cell.lastColumn >= top.size() - 1 || cell.lastColumn >= bottom.size() - 1) return false;
  // A cell over rows 1 to 2 and columns 0 to 1 runs from lattice[1][0] to lattice[3][2].
  const PagePoint& origin = top[cell.firstColumn];
  const PagePoint& corner = bottom[cell.lastColumn + 1];
  *rect = {origin.x, origin.y, corner.x - origin.x, corner.y - origin.y};
  return true;
}

bool FindCellAt(const CIteratorTable& table, const PagePoint& point, std::shared_ptr<CIteratorTableCell>* cell) {
  for (const auto& candidate : table.cells) {
    PageRect r;
    if (!candidate || !GetCellRect(table, &r, *candidate)) continue;
    // A point exactly on a grid line lies in no cell.
    if (r.x < point.x && point.x < r.x + r.width && r.y < point.y && point.y < r.y + r.height) {
      if (cell) *cell = candidate;
      return true;
    }
  }
  if (cell) cell->reset();
  return false;
}

float GetColumnWidth(const CIteratorTable& table, size_t column) {
  if (table.rows.empty() || column >= table.rows[0].size() || !table.rows[0][column]) return -1.0f;
  return table.rows[0][column]->width;
}

int32_t SetColumnWidth(CIteratorTable* table, size_t column, float width) {
  // The negated test also turns away NaN.
  if (table->rows.empty() || column >= table->rows[0].size() || !(width > 0)) return -1;
  for (auto& row : table->rows) {
    if (column < row.size() && row[column]) row[column]->width = width;
  }
  return 0;
}

int32_t SetRowHeight(CIteratorTable* table, size_t row, float height) {
  if (row >= table->rows.size() || !(height > 0)) return -1;
  for (auto& grid : table->rows[row]) {
    if (grid) grid->height = height;
  }
  return 0;
}

// Null entries count as empty, and a table without cells gives true.
bool AreAllCellsEmpty(const CIteratorTable& table) {
  return std::none_of(table.cells.begin(), table.cells.end(),
                      [](const auto& cell) { return cell && cell->content; });
}

// `cells` must not be table->cells itself, which shrinks while `cells` is walked.
int32_t MergeCells(CIteratorTable* table, const std::vector<std::shared_ptr<CIteratorTableCell>>& cells) {
  if (cells.empty() || !cells[0]) return -1;
  std::set<std::pair<uint64_t, uint64_t>> positions;
  const CIteratorTableCell* topLeft = cells[0].get();
  const CIteratorTableCell* bottomRight = cells[0].get();
  for (const auto& cell : cells) {
    if (!cell) return -1;
    positions.insert({cell->firstColumn, cell->firstRow});
    positions.insert({cell->lastColumn, cell->lastRow});
    if (cell->firstRow <= topLeft->firstRow && cell->firstColumn <= topLeft->firstColumn) topLeft = cell.get();
    if (cell->lastRow >= bottomRight->lastRow && cell->lastColumn >= bottomRight->lastColumn) bottomRight = cell.get();
  }
  uint64_t c0 = topLeft->firstColumn, r0 = topLeft->firstRow;
  uint64_t c1 = bottomRight->lastColumn, r1 = bottomRight->lastRow;
  if (c1 < c0 || r1 < r0) return -1;
  uint64_t columns = c1 - c0 + 1, rows = r1 - r0 + 1;
  // The limits keep the product within 64 bits. Four single cells in a 2 x 2 block give four
  // positions and pass; two diagonal ones give two for a rectangle of four and fail.
  if (columns > (uint64_t{1} << 31) || rows > (uint64_t{1} << 31) || positions.size() != rows * columns) return -1;
  // The count could also be met by positions elsewhere, so each one must lie inside the rectangle.
  for (const auto& [c, r] : positions) {
    if (c < c0 || c > c1 || r < r0 || r > r1) return -1;
  }
  auto merged = std::make_shared<CIteratorTableCell>();
  merged->firstColumn = c0;
  merged->firstRow = r0;
  merged->lastColumn = c1;
  merged->lastRow = r1;
  merged->color = 0xFFFFFF;
  merged->content = topLeft->content;
  // Left and top come from the first corner cell, right and bottom from the opposite one.
  merged->borders[0] = topLeft->borders[0];
  merged->borders[1] = topLeft->borders[1];
  merged->borders[2] = bottomRight->borders[2];
  merged->borders[3] = bottomRight->borders[3];
  for (const auto& cell : cells) {
    // Matches the same object, or a copy with an equal span and the same border objects.
    auto same = [&](const std::shared_ptr<CIteratorTableCell>& entry) {
      if (entry == cell) return true;
      if (!entry) return false;
      return entry->firstColumn == cell->firstColumn && entry->firstRow == cell->firstRow &&
             entry->lastColumn == cell->lastColumn && entry->lastRow == cell->lastRow &&
             std::equal(std::begin(entry->borders), std::end(entry->borders), std::begin(cell->borders));
    };
    auto found = std::find_if(table->cells.begin(), table->cells.end(), same);
    if (found != table->cells.end()) table->cells.erase(found);
  }
  table->cells.push_back(std::move(merged));
  return 0;
}

float CmToPoints(float cm) { return cm / 2.54f * 72.0f; }
float PointsToCm(float points) { return points / 72.0f * 2.54f; }

}  // namespace hwpx_iterator
