// Sheet lines from table edges and from the extent of the graphics, the
// merging of close lines, the sheet ranges of tables and the merges of
// their cells.

#include <algorithm>
#include <cmath>
#include <limits>

#include "layout/extract/safe_sort.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/text_line.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/sheet/sheet_table_builder.h"

namespace {

bool IsRule(const CSheetLine& line) { return (line.kind & kTableRule) != 0; }
bool IsTextEdge(const CSheetLine& line) { return (line.kind & kTextEdge) != 0; }

bool ShareTable(const CSheetLine& a, const CSheetLine& b) {
  return std::any_of(a.owners.begin(), a.owners.end(),
                     [&](const CSheetLineOwner& owner) { return HasLineOwnerTable(b.owners, owner.tableIndex); });
}

// The line's place in the walked list, or null past its end.
const CSheetLine* LineAt(const std::vector<CSheetLine>& lines, uint64_t index) {
  return index < lines.size() ? &lines[index] : nullptr;
}

}  // namespace

void CSheetTableBuilder::AddTableEdgeLines() {
  if (!pictures.empty() || !page->pathElements.empty()) {
    rowLines.push_back({{}, 0.0f, kBoundary});
    columnLines.push_back({{}, 0.0f, kBoundary});
  }
  for (size_t i = 0; i < page->tables.size(); ++i) {
    const CTableGrid* table = page->tables[i].get();
    if (!table || !table->grid) continue;
    const CPageGrid& grid = *table->grid;
    const bool upright = table->axesKept != 0;
    const std::vector<CSheetLineOwner> owners{{static_cast<uint32_t>(i), {kWholeTable}}};
    const std::vector<CGridEdge>& rowEdges = upright ? grid.rowEdges : grid.columnEdges;
    for (size_t j = 0; j < rowEdges.size(); ++j) {
      const float p = rowEdges[j].position;
      const CPdfiumPoint device = upright ? page->PageToDevicePoint(0.0f, p) : page->PageToDevicePoint(p, 0.0f);
      const uint32_t kind = (j == 0 || j + 1 == rowEdges.size()) ? (kTableRule | kBoundary) : kTableRule;
      rowLines.push_back({owners, device.y, kind});
    }
    const std::vector<CGridEdge>& columnEdges = upright ? grid.columnEdges : grid.rowEdges;
    for (const CGridEdge& edge : columnEdges) {
      const float p = edge.position;
      const CPdfiumPoint device = upright ? page->PageToDevicePoint(p, 0.0f) : page->PageToDevicePoint(0.0f, p);
      columnLines.push_back({owners, device.x, kTableRule});
    }
  }
  AddTextTableColumns();
  auto byPosition = [](const CSheetLine& a, const CSheetLine& b) { return a.position < b.position; };
  SafeStableSort(rowLines, byPosition);
  SafeStableSort(columnLines, byPosition);
  MergeCloseLines(rowLines);
  MergeCloseLines(columnLines);
  DropFreeRowLinesInTables();
  DropFreeColumnLinesInTables();
  AddGraphicsExtentLines();
  AddTextExtentLines();
}

void CSheetTableBuilder::DropFreeRowLinesInTables() {
  // Text of a table cell that pokes out of the table is free text, and its
  // row cut would split every cell of that table row. Such a line goes
  // where no free text stands beside the table in the table's rows.
  auto extentOf = [&](const std::vector<CSheetLine>& lines, uint32_t table, float* low, float* high) {
    bool seen = false;
    for (const CSheetLine& line : lines) {
      if (!HasLineOwnerTable(line.owners, table) || !IsRule(line)) continue;
      *low = seen ? std::min(*low, line.position) : line.position;
      *high = seen ? std::max(*high, line.position) : line.position;
      seen = true;
    }
    return seen && *low < *high;
  };
  std::vector<std::pair<float, float>> extents;
  for (size_t i = 0; i < page->tables.size(); ++i) {
    float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
    const auto t = static_cast<uint32_t>(i);
    if (!extentOf(rowLines, t, &top, &bottom) || !extentOf(columnLines, t, &left, &right)) continue;
    const bool besides = std::any_of(freeBlocks.begin(), freeBlocks.end(), [&](const CTextLine* block) {
      if (!block) return false;
      const CPdfiumRect d = DeviceRect(block->rect);
      const float y = (d.bottom + d.top) * 0.5f;
      return top < y && y < bottom && (d.right <= left || d.left >= right);
    });
    if (!besides) extents.emplace_back(top, bottom);
  }
  if (extents.empty()) return;
  auto inTable = [&](const CSheetLine& line) {
    if (!line.owners.empty() || IsRule(line)) return false;
    return std::any_of(extents.begin(), extents.end(),
                       [&](const auto& e) { return e.first < line.position && line.position < e.second; });
  };
  rowLines.erase(std::remove_if(rowLines.begin(), rowLines.end(), inTable), rowLines.end());
}

void CSheetTableBuilder::DropFreeColumnLinesInTables() {
  // The device x extent of every table, from its own column lines.
  std::vector<std::pair<float, float>> extents;
  for (size_t i = 0; i < page->tables.size(); ++i) {
    float low = 0.0f, high = 0.0f;
    bool seen = false;
    for (const CSheetLine& line : columnLines) {
      if (!HasLineOwnerTable(line.owners, static_cast<uint32_t>(i)) || !IsRule(line)) continue;
      low = seen ? std::min(low, line.position) : line.position;
      high = seen ? std::max(high, line.position) : line.position;
      seen = true;
    }
    if (seen && low < high) extents.emplace_back(low, high);
  }
  if (extents.empty()) return;
  // Text outside a table takes the table's columns where it lies over
  // them, as a sheet's rows share its columns: a column cut of that text
  // inside the table would only split every table cell it crosses.
  auto inTable = [&](const CSheetLine& line) {
    if (!line.owners.empty() || IsRule(line)) return false;
    return std::any_of(extents.begin(), extents.end(),
                       [&](const auto& e) { return e.first < line.position && line.position < e.second; });
  };
  columnLines.erase(std::remove_if(columnLines.begin(), columnLines.end(), inTable), columnLines.end());
}

void CSheetTableBuilder::MergeSpanningFreeBlocks() {
  if (!tablesDominate || rowLines.size() < 2 || columnLines.size() < 2) return;
  // On a page of tables, free text centred over several of a table's
  // columns, with nothing else of its row on them, is one cell merged over
  // those columns: the widest run of columns around the text whose middle
  // is the text's middle.
  constexpr float kCentreTolerance = 2.0f;
  struct Placed {
    CPdfiumRect box;
    uint64_t row;
  };
  std::vector<Placed> placed;
  for (CTextLine* block : freeBlocks) {
    if (!block) continue;
    const CPdfiumRect d = DeviceRect(block->rect);
    uint64_t row = 0, column = 0;
    if (!FindBand(d.left, (d.bottom + d.top) * 0.5f, &row, &column)) continue;
    placed.push_back({d, row});
  }
  for (size_t k = 0; k < placed.size(); ++k) {
    const CPdfiumRect& d = placed[k].box;
    const uint64_t row = placed[k].row;
    if (IsRowInTableSpan(row)) continue;
    uint64_t unusedRow = 0, first = 0, last = 0;
    const float middleY = (d.bottom + d.top) * 0.5f;
    if (!FindBand(d.left, middleY, &unusedRow, &first) || !FindBand(d.right, middleY, &unusedRow, &last)) continue;
    if (first == last) continue;
    // Text whose left or right end lines up with free text of another row
    // stands in a column of such texts, aligned there, not centred.
    constexpr float kAlignTolerance = 0.5f;
    const bool aligned = std::any_of(placed.begin(), placed.end(), [&](const Placed& other) {
      return other.row != row && (std::fabs(other.box.left - d.left) < kAlignTolerance ||
                                  std::fabs(other.box.right - d.right) < kAlignTolerance);
    });
    if (aligned) continue;
    const float centre = (d.left + d.right) * 0.5f;
    auto othersClear = [&](float from, float to) {
      for (size_t m = 0; m < placed.size(); ++m) {
        if (m == k || placed[m].row != row) continue;
        if (placed[m].box.left < to && placed[m].box.right > from) return false;
      }
      return true;
    };
    bool found = false;
    uint64_t bestLeft = 0, bestRight = 0;
    for (uint64_t i = 0; i <= first; ++i) {
      for (uint64_t j = last + 1; j < columnLines.size(); ++j) {
        const float a = columnLines[i].position, b = columnLines[j].position;
        // Only over the columns of a table, whose rules bound the span.
        if (!IsRule(columnLines[i]) || !IsRule(columnLines[j])) continue;
        if (std::fabs((a + b) * 0.5f - centre) >= kCentreTolerance || !othersClear(a, b)) continue;
        if (!found || j - i > bestRight - bestLeft) {
          found = true;
          bestLeft = i;
          bestRight = j;
        }
      }
    }
    if (!found) continue;
    AddMerge(bestLeft, row, bestRight - 1, row);
    freeSpanMerges_.push_back({bestLeft, row, bestRight - 1, row});
  }
}

void CSheetTableBuilder::MergeCloseLines(std::vector<CSheetLine>& lines) const {
  if (lines.size() < 2) return;
  std::vector<CSheetLine> kept;
  kept.reserve(lines.size());
  kept.push_back(std::move(lines.front()));
  for (size_t i = 1; i < lines.size(); ++i) {
    CSheetLine& x = lines[i];
    CSheetLine& reference = kept.back();
    const bool far = !(std::fabs(x.position - reference.position) < kLineMergeDistance);
    if (far || (IsRule(reference) && IsRule(x) && ShareTable(x, reference))) {
      kept.push_back(std::move(x));
      continue;
    }
    MergeLineOwners(reference.owners, x.owners);
    reference.kind |= x.kind;
  }
  lines = std::move(kept);
}

void CSheetTableBuilder::AddGraphicsExtentLines() {
  if (pictures.empty() && page->pathElements.empty()) return;
  float maxY = -1.0f;
  float maxX = -1.0f;
  auto raise = [&](const CPdfiumRect& pageRect) {
    const CPdfiumRect d = DeviceRect(pageRect);
    if (d.top > maxY) maxY = d.top;
    if (d.right > maxX) maxX = d.right;
  };
  for (const auto& picture : pictures) {
    if (picture) raise(picture->rect);
  }
  for (const auto& path : page->pathElements) {
    if (path && !IsLineSegmentPath(*path)) raise(path->rect);
  }
  if (!rowLines.empty() && maxY > rowLines.back().position) rowLines.push_back({{}, maxY, kBoundary});
  if (!columnLines.empty() && maxX > columnLines.back().position) columnLines.push_back({{}, maxX, kBoundary});
}

void CSheetTableBuilder::AddTextExtentLines() {
  // Lines closer than kLineMergeDistance become one, so a text less tall
  // than that keeps only one of its two lines: the first or the last text
  // of the page (a small footer at the page's edge) would then stand in
  // no row and be lost.
  const bool none = rowLines.empty();
  const float first = none ? std::numeric_limits<float>::infinity() : rowLines.front().position;
  const float last = none ? -std::numeric_limits<float>::infinity() : rowLines.back().position;
  float above = first;
  float below = last;
  for (const CTextLine* block : textBlocks) {
    if (!block) continue;
    const CPdfiumRect d = DeviceRect(block->rect);
    const float y = DeviceCentre(block).y;
    if (y < first) above = std::min(above, d.bottom);
    if (y > last) below = std::max(below, d.top);
  }
  if (above < first) rowLines.insert(rowLines.begin(), {{}, above, kBoundary});
  if (below > last) rowLines.push_back({{}, below, kBoundary});
}

void CSheetTableBuilder::ComputeTableSpans() {
  if (page->tables.empty()) return;
  // First and last line of table i in a list; last is 0 unless two lines
  // belong to the table.
  auto extent = [](const std::vector<CSheetLine>& lines, uint32_t table, uint64_t* first, uint64_t* last) {
    *first = 0;
    *last = 0;
    size_t count = 0;
    for (size_t j = 0; j < lines.size(); ++j) {
      if (!HasLineOwnerTable(lines[j].owners, table)) continue;
      if (count == 0) *first = j;
      ++count;
      if (count >= 2) *last = j;
    }
  };
  for (size_t i = 0; i < page->tables.size(); ++i) {
    uint64_t firstColumn, lastColumnLine, firstRow, lastRowLine;
    extent(columnLines, static_cast<uint32_t>(i), &firstColumn, &lastColumnLine);
    extent(rowLines, static_cast<uint32_t>(i), &firstRow, &lastRowLine);
    const uint64_t lastColumn = lastColumnLine >= 1 ? lastColumnLine - 1 : 0;
    const uint64_t lastRow = lastRowLine >= 1 ? lastRowLine - 1 : 0;
    if (lastColumn >= firstColumn && lastRow >= firstRow) {
      tableSpans.push_back({firstColumn, firstRow, lastColumn, lastRow});
    } else {
      tableSpans.push_back({});
    }
  }
}

void CSheetTableBuilder::MergeTableCells(const CSheetTableSpan& span, const CTableGrid& table, uint32_t tableIndex) {
  auto belongs = [&](const CSheetLine* line) { return line && HasLineOwnerTable(line->owners, tableIndex); };
  // From line `from`, steps on until `count` rules of the table are
  // passed, not beyond line `bound` + 1.
  auto passRules = [&](const std::vector<CSheetLine>& lines, uint64_t from, uint64_t bound, int64_t count) {
    uint64_t at = from;
    for (int64_t counted = 0; counted < count;) {
      if (at > bound) break;
      ++at;
      const CSheetLine* line = LineAt(lines, at);
      if (!line) break;
      if (IsRule(*line) && belongs(line)) ++counted;
    }
    return at;
  };
  // Sheet pieces a cell spanning `spanCount` table rows (columns) is cut
  // into by lines of its own text.
  auto countPieces = [&](const std::vector<CSheetLine>& lines, uint64_t from, uint64_t bound, int64_t spanCount,
                         uint32_t cell) {
    uint64_t pieces = 1;
    if (spanCount <= 0 || from >= bound) return pieces;
    int64_t rules = 0;
    for (uint64_t j = from + 1;; ++j) {
      const CSheetLine* line = LineAt(lines, j);
      if (!line) break;
      if (IsTextEdge(*line) && HasLineOwner(line->owners, tableIndex, cell)) ++pieces;
      if (IsRule(*line) && belongs(line)) ++rules;
      if (j >= bound || rules >= spanCount) break;
    }
    return pieces;
  };
  // The next text edge of the cell after line `after`, not beyond
  // `bound`; false when there is none.
  auto nextTextEdge = [&](const std::vector<CSheetLine>& lines, uint64_t after, uint64_t bound, uint32_t cell,
                          uint64_t* found) {
    for (uint64_t j = after + 1; j <= bound && j < lines.size(); ++j) {
      if (IsTextEdge(lines[j]) && HasLineOwner(lines[j].owners, tableIndex, cell)) {
        *found = j;
        return true;
      }
    }
    return false;
  };
  // Whether lines from..to (a cell's edges) hold lines between them and
  // none of those belongs to the table.
  auto foreignCut = [&](const std::vector<CSheetLine>& lines, uint64_t from, uint64_t to) {
    if (to <= from + 1 || to >= lines.size()) return false;
    for (uint64_t j = from + 1; j < to; ++j) {
      if (belongs(&lines[j])) return false;
    }
    return true;
  };
  for (const auto& slot : table.cells) {
    if (!slot) continue;
    const CTableCell& tc = *slot;
    const int64_t position = static_cast<int64_t>(tc.row) * table.columns + tc.column;
    if (position < 0 || static_cast<size_t>(position) >= table.positionMap.size()) continue;
    const uint32_t cell = static_cast<uint32_t>(table.positionMap[static_cast<size_t>(position)].cellIndex);
    const int64_t above = static_cast<int64_t>(table.rows) - (static_cast<int64_t>(tc.row) + tc.rowSpan);
    const uint64_t top = passRules(rowLines, span.firstRow, span.lastRow, above);
    const uint64_t left = passRules(columnLines, span.firstColumn, span.lastColumn, tc.column);
    const uint64_t rowPieces = countPieces(rowLines, top, span.lastRow, tc.rowSpan, cell);
    const uint64_t columnPieces = countPieces(columnLines, left, span.lastColumn, tc.columnSpan, cell);
    // A cell of one table row and column that only lines foreign to its
    // table cut is no span of the source: it is not merged over them.
    CutCell cut{};
    if (tc.rowSpan <= 1 && tc.columnSpan <= 1) {
      const uint64_t bottom = passRules(rowLines, top, span.lastRow, 1);
      const uint64_t right = passRules(columnLines, left, span.lastColumn, 1);
      cut = {top, std::max(bottom, top + 1) - 1, left, std::max(right, left + 1) - 1, top, left,
             foreignCut(rowLines, top, bottom), foreignCut(columnLines, left, right)};
      if (cut.rowsCut) cut.row = WidestBand(rowLines, top, bottom);
      if (cut.columnsCut) cut.column = WidestBand(columnLines, left, right);
      if (cut.rowsCut || cut.columnsCut) cutCells_.push_back(cut);
    }
    if (!cut.columnsCut) {
      const uint64_t rowOfRuns = cut.rowsCut ? cut.row : top;
      AddCellMerges(span, tableIndex, cell, rowOfRuns, left, static_cast<uint64_t>(std::max(tc.columnSpan, 0)),
                    true);
      uint64_t pieceTop = top;
      for (uint64_t piece = 1; piece < rowPieces; ++piece) {
        if (!nextTextEdge(rowLines, pieceTop, span.lastRow, cell, &pieceTop)) break;
        AddCellMerges(span, tableIndex, cell, pieceTop, left, static_cast<uint64_t>(std::max(tc.columnSpan, 0)),
                      true);
      }
    }
    if (!cut.rowsCut) {
      const uint64_t columnOfRuns = cut.columnsCut ? cut.column : left;
      AddCellMerges(span, tableIndex, cell, top, columnOfRuns, static_cast<uint64_t>(std::max(tc.rowSpan, 0)), false);
      uint64_t pieceLeft = left;
      for (uint64_t piece = 1; piece < columnPieces; ++piece) {
        if (!nextTextEdge(columnLines, pieceLeft, span.lastColumn, cell, &pieceLeft)) break;
        AddCellMerges(span, tableIndex, cell, top, pieceLeft, static_cast<uint64_t>(std::max(tc.rowSpan, 0)), false);
      }
    }
  }
}

uint64_t CSheetTableBuilder::WidestBand(const std::vector<CSheetLine>& lines, uint64_t first, uint64_t last) {
  uint64_t best = first;
  float widest = -1.0f;
  for (uint64_t j = first; j < last && j + 1 < lines.size(); ++j) {
    const float width = lines[j + 1].position - lines[j].position;
    if (width > widest) {
      widest = width;
      best = j;
    }
  }
  return best;
}

void CSheetTableBuilder::AddCellMerges(const CSheetTableSpan& span, uint32_t tableIndex, uint32_t cell, uint64_t top,
                                       uint64_t left, uint64_t count, bool alongRow) {
  const std::vector<CSheetLine>& lines = alongRow ? columnLines : rowLines;
  uint64_t start = alongRow ? left : top;
  const uint64_t limit = alongRow ? span.lastColumn : span.lastRow;
  auto emit = [&](uint64_t a, uint64_t b) {
    if (alongRow) {
      AddMerge(a, top, b, top);
    } else {
      AddMerge(left, a, left, b);
    }
  };
  uint64_t rules = 1;
  for (uint64_t j = start + 1;; ++j) {
    if (j > limit || rules > count) return;
    const CSheetLine* x = LineAt(lines, j);
    if (!x) return;
    if (HasLineOwnerTable(x->owners, tableIndex)) {
      if (IsRule(*x)) {
        if (rules >= count) {
          if (j - 1 > start) emit(start, j - 1);
          return;
        }
        ++rules;
      }
      if (IsTextEdge(*x) && HasLineOwner(x->owners, tableIndex, cell)) {
        if (j - 1 > start) emit(start, j - 1);
        start = j;
      }
    }
    if (j == limit) {
      if (limit > start) emit(start, limit);
      return;
    }
  }
}
