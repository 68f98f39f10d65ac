// Sheet lines from the text: where the text of a table cell, or the free
// text of the page, thins out along each axis.

#include <algorithm>
#include <cmath>

#include "layout/extract/projection_cutter.h"
#include "layout/extract/safe_sort.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_line.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/sheet/sheet_table_builder.h"

namespace {

// Runs a cut search over text blocks; the cutter sorts its list in place,
// and the blocks take that order.
template <typename Find>
void FindCutsOf(std::vector<CTextLine*>& blocks, std::vector<float>* cuts, Find find) {
  std::vector<CPageElement*> items(blocks.begin(), blocks.end());
  find(items, cuts);
  for (size_t i = 0; i < items.size(); ++i) blocks[i] = static_cast<CTextLine*>(items[i]);
}

// As close as the text table reading takes aligned ends to be (points),
// and the share of a column's texts whose ends must line up.
constexpr float kTextAlignTolerance = 2.5f;
constexpr float kTextAlignedShare = 0.6f;

// The end that most texts of a column share (their median, when at least
// kTextAlignedShare of them lie within kTextAlignTolerance of it); NaN
// when they share none.
float AlignedEnd(std::vector<float> ends) {
  if (ends.empty()) return std::nanf("");
  SafeStableSort(ends, [](float a, float b) { return a < b; });
  const float median = ends[ends.size() / 2];
  const size_t near = static_cast<size_t>(std::count_if(
      ends.begin(), ends.end(), [&](float end) { return std::fabs(end - median) <= kTextAlignTolerance; }));
  if (static_cast<float>(near) < kTextAlignedShare * static_cast<float>(ends.size())) return std::nanf("");
  return median;
}

}  // namespace

void CSheetTableBuilder::AddTextLines(std::vector<CTextLine*>& blocks, uint32_t mode, uint32_t table, uint32_t cell) {
  if (blocks.empty()) return;
  CProjectionCutter cutter;
  cutter.Init(page->GetPageToDevice());
  auto rowCuts = [&](std::vector<CPageElement*>& items, std::vector<float>* cuts) { cutter.FindRowCuts(items, cuts); };
  auto columnCuts = [&](std::vector<CPageElement*>& items, std::vector<float>* cuts) {
    cutter.FindColumnCuts(items, cuts);
  };
  std::vector<float> rows;
  std::vector<float> columns;
  if (mode == 1) {
    if (blocks.size() == 1) return;
    FindCutsOf(blocks, &rows, rowCuts);
    FindCutsOf(blocks, &columns, columnCuts);
    if (rows.size() < 3 || columns.size() < 3) return;
  } else {
    if (blocks.size() == 1) {
      FindCutsOf(blocks, &rows, rowCuts);
    } else {
      std::vector<std::vector<CTextLine*>> groups;
      GroupBlocksIntoBands(blocks, &groups);
      for (std::vector<CTextLine*>& group : groups) FindCutsOf(group, &rows, rowCuts);
    }
    if (!tablesDominate) {
      columns.push_back(0.0f);
      SplitLoneBlocks(blocks, &loneBlocks, &gridBlocks, rows);
      FindCutsOf(gridBlocks, &columns, columnCuts);
      if (columns.size() == 1) columns.push_back(DeviceWidth());
      SplitBlocksAtCuts(columns);
    } else {
      FindCutsOf(freeBlocks, &columns, columnCuts);
    }
  }
  AddCutLines(table, cell, rowLines, rows, mode);
  AddCutLines(table, cell, columnLines, columns, mode);
}

void CSheetTableBuilder::AddCellTextLines(uint32_t tableIndex, const CTableGrid& table, const CTableCell& cell) {
  if (tableIndex >= tableBlocks.size()) return;
  std::vector<CTextLine*> blocks;
  CollectCellBlocks(tableBlocks[tableIndex], &blocks, cell.GetRect());
  const int64_t position = static_cast<int64_t>(cell.row) * table.columns + cell.column;
  if (position < 0 || static_cast<size_t>(position) >= table.positionMap.size()) return;
  const uint32_t cellIndex = static_cast<uint32_t>(table.positionMap[static_cast<size_t>(position)].cellIndex);
  AddTextLines(blocks, 1, tableIndex, cellIndex);
}

void CSheetTableBuilder::CollectCellBlocks(const std::vector<CTextLine*>& list, std::vector<CTextLine*>* out,
                                           const CPdfiumRect& cellRect) const {
  const CPdfiumRect d = DeviceRect(cellRect);
  for (CTextLine* block : list) {
    if (!block) continue;
    for (const auto& word : block->words) {
      if (!word) continue;
      const CPdfiumRect w = DeviceRect(word->rect);
      const float x = (w.left + w.right) * 0.5f;
      const float y = (w.bottom + w.top) * 0.5f;
      if (d.left <= x && x < d.right && d.bottom <= y && y < d.top) {
        out->push_back(block);
        break;
      }
    }
  }
}

void CSheetTableBuilder::GroupBlocksIntoBands(std::vector<CTextLine*>& blocks,
                                              std::vector<std::vector<CTextLine*>>* groups) const {
  const size_t n = blocks.size();
  if (n < 2) return;
  std::vector<std::pair<CPdfiumRect, CTextLine*>> keyed;
  keyed.reserve(n);
  for (CTextLine* block : blocks) keyed.emplace_back(DeviceRect(block->rect), block);
  SafeStableSort(keyed, [](const auto& a, const auto& b) { return a.first.bottom < b.first.bottom; });
  float heights = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    blocks[i] = keyed[i].second;
    heights += keyed[i].first.top - keyed[i].first.bottom;
  }
  const float threshold = 3.0f * (heights / static_cast<float>(n));
  auto centre = [&](size_t i) { return (keyed[i].first.bottom + keyed[i].first.top) * 0.5f; };
  size_t i = 0;
  while (i < n) {
    std::vector<CTextLine*> group{keyed[i].second};
    float previous = centre(i);
    size_t j = i + 1;
    for (; j < n; ++j) {
      if (!(std::fabs(previous - centre(j)) < threshold)) break;
      group.push_back(keyed[j].second);
      previous = centre(j);
    }
    groups->push_back(std::move(group));
    i = j;
  }
}

void CSheetTableBuilder::SplitLoneBlocks(std::vector<CTextLine*>& blocks, std::vector<CTextLine*>* lone,
                                         std::vector<CTextLine*>* grid, std::vector<float>& cuts) const {
  if (blocks.empty() || cuts.size() < 2) return;
  SafeStableSort(cuts, [](float a, float b) { return a < b; });
  const size_t n = blocks.size();
  std::vector<std::pair<CPdfiumRect, CTextLine*>> keyed;
  keyed.reserve(n);
  for (CTextLine* block : blocks) keyed.emplace_back(DeviceRect(block->rect), block);
  SafeStableSort(keyed, [](const auto& a, const auto& b) { return a.first.bottom < b.first.bottom; });
  const int64_t bands = static_cast<int64_t>(cuts.size()) - 1;
  // Band b runs from cuts[b] to cuts[b + 1]; a block meets it when
  // cuts[b] < its lower edge and cuts[b + 1] > its upper edge. With the
  // cuts ascending the bands met form one run.
  std::vector<std::pair<int64_t, int64_t>> ranges(n, {-1, -1});
  for (size_t i = 0; i < n; ++i) {
    blocks[i] = keyed[i].second;
    const CPdfiumRect& r = keyed[i].first;
    const int64_t above = std::upper_bound(cuts.begin(), cuts.end(), r.bottom) - cuts.begin();
    const int64_t below = std::lower_bound(cuts.begin(), cuts.end(), r.top) - cuts.begin();
    const int64_t first = std::max<int64_t>(above - 1, 0);
    const int64_t last = std::min<int64_t>(below - 1, bands - 1);
    if (first <= last) {
      ranges[i] = {first, last};
    } else if (i >= 2) {
      ranges[i] = ranges[i - 1];
    }
  }
  int64_t previousLast = -1;
  for (size_t i = 0; i < n; ++i) {
    const auto [first, last] = ranges[i];
    const int64_t nextFirst = i + 1 < n ? ranges[i + 1].first : first + 1;
    const bool isLone = first != -1 && first > previousLast && first == last && last < nextFirst;
    (isLone ? lone : grid)->push_back(blocks[i]);
    previousLast = last;
  }
}

void CSheetTableBuilder::AddTextTableColumns() {
  // The cut search reads the whole page at once, so running text below or
  // beside a table of aligned text hides the gaps between its columns.
  // Each inner edge of such a table is a column line of its own, unless a
  // line already lies in the gap it stands in (between the nearest block
  // ends of the table's rows on either side) or close enough to merge with
  // it, or it runs through one of those blocks (a phrase the free text
  // reading kept whole).
  std::vector<float> added;
  for (const TextTable& table : textTables) {
    if (table.columnEdges.size() < 3) continue;
    const float left = table.columnEdges.front();
    const float right = table.columnEdges.back();
    std::vector<CPdfiumRect> rows;
    for (const CTextLine* block : freeBlocks) {
      if (block && !block->words.empty() && InTextTable(table, block)) rows.push_back(DeviceRect(block->rect));
    }
    for (size_t k = 1; k + 1 < table.columnEdges.size(); ++k) {
      const float x = table.columnEdges[k];
      float from = left;
      float to = right;
      bool through = false;
      for (const CPdfiumRect& r : rows) {
        if (r.left < x && x < r.right) {
          through = true;
          break;
        }
        if (r.right <= x) {
          from = std::max(from, r.right);
        } else {
          to = std::min(to, r.left);
        }
      }
      if (through) continue;
      auto inGap = [&](float cut) {
        return (from <= cut && cut <= to) || std::fabs(cut - x) < kLineMergeDistance;
      };
      const bool lined = std::any_of(columnLines.begin(), columnLines.end(),
                                     [&](const CSheetLine& line) { return inGap(line.position); });
      if (lined || std::any_of(added.begin(), added.end(), inGap)) continue;
      added.push_back(x);
      std::vector<float> lefts;
      std::vector<float> rights;
      for (const CPdfiumRect& r : rows) {
        if (r.left < x || r.left >= table.columnEdges[k + 1]) continue;
        lefts.push_back(r.left);
        rights.push_back(r.right);
      }
      TextColumnEnds ends{x, AlignedEnd(lefts), AlignedEnd(rights)};
      textColumnEnds_.push_back(ends);
    }
  }
  for (float x : added) columnLines.push_back({{}, x, kBoundary | kTextTableEdge});
}

bool CSheetTableBuilder::InTextTable(const TextTable& table, const CTextLine* block) const {
  if (table.columnEdges.size() < 2) return false;
  const CPdfiumPoint centre = DeviceCentre(block);
  return table.columnEdges.front() <= centre.x && centre.x <= table.columnEdges.back() && table.upper <= centre.y &&
         centre.y <= table.lower;
}

bool CSheetTableBuilder::AlignsWithTextColumn(const CPdfiumRect& block, float line) const {
  auto near = [](float end, float x) { return !std::isnan(end) && std::fabs(end - x) <= kTextAlignTolerance; };
  return std::any_of(textColumnEnds_.begin(), textColumnEnds_.end(), [&](const TextColumnEnds& ends) {
    return std::fabs(ends.edge - line) < kLineMergeDistance && (near(ends.left, block.left) || near(ends.right, block.right));
  });
}

bool CSheetTableBuilder::InAnyTextTable(const CTextLine* block) const {
  return std::any_of(textTables.begin(), textTables.end(),
                     [&](const TextTable& table) { return InTextTable(table, block); });
}

void CSheetTableBuilder::AddCutLines(uint32_t table, uint32_t cell, std::vector<CSheetLine>& lines,
                                     const std::vector<float>& cuts, uint32_t mode) const {
  for (float cut : cuts) {
    if (mode == 0) {
      lines.push_back({{}, cut, kBoundary});
    } else if (cut != cuts.front() && cut != cuts.back()) {
      CSheetLine line{{}, cut, kTextEdge};
      AddLineOwner(line.owners, table, cell);
      lines.push_back(std::move(line));
    }
  }
}
