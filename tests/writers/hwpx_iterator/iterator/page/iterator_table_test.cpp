/*
 * Checks table geometry, cell merging and bitmap storage of the page model. A table keeps a
 * lattice of grid points, and its cells name first and last columns and rows in that lattice, so
 * rectangles and hits are computed from the points and not stored in the cells. The bitmap test
 * writes a real file, reads it back and removes it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/writers/hwpx_iterator/iterator/page/table_cells.h"
#include "writers/hwpx_iterator/iterator/page/iterator_bitmap.h"
#include "writers/hwpx_iterator/iterator/page/iterator_table.h"

namespace hwpx_iterator {
namespace {

using table_cells::Cell;

// Makes one lattice row per y and one fewer row of grid cells, so 4 xs and 3 ys give 3 columns and
// 2 rows. Writing r + 1 < size() avoids the wrap that size() - 1 would have on an empty list.
std::shared_ptr<CIteratorTable> Grid(std::vector<float> xs, std::vector<float> ys) {
  auto made = std::make_shared<CIteratorTable>();
  CIteratorTable& table = *made;
  for (float y : ys) {
    std::vector<PagePoint> row;
    for (float x : xs) row.push_back({x, y});
    table.lattice.push_back(row);
  }
  for (size_t r = 0; r + 1 < ys.size(); ++r) {
    std::vector<std::shared_ptr<CIteratorGridCell>> row;
    for (size_t c = 0; c + 1 < xs.size(); ++c) row.push_back(std::make_shared<CIteratorGridCell>());
    table.rows.push_back(row);
  }
  return made;
}

TEST(IteratorTable, CellRectsAndLookups) {
  auto tableRef = Grid({0, 10, 30, 60}, {0, 5, 20});
  CIteratorTable& table = *tableRef;
  PageRect r;
  // Columns 1 to 2 run from x = 10 to x = 60, hence width 50; row 0 runs from 0 to 5.
  ASSERT_TRUE(GetCellRect(table, &r, *Cell(1, 0, 2, 0)));
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.width, 50);
  EXPECT_EQ(r.height, 5);
  // Spans past the lattice, reversed spans and an empty lattice answer false.
  EXPECT_FALSE(GetCellRect(table, &r, *Cell(0, 0, 3, 0)));
  EXPECT_FALSE(GetCellRect(table, &r, *Cell(0, 0, 0, 2)));
  // The largest index plus one wraps to 0, so the range check has to come before the addition.
  EXPECT_FALSE(GetCellRect(table, &r, *Cell(0, 0, UINT64_MAX, UINT64_MAX)));
  EXPECT_FALSE(GetCellRect(table, &r, *Cell(2, 0, 1, 0)));
  EXPECT_FALSE(GetCellRect(*std::make_shared<CIteratorTable>(), &r, *Cell(0, 0, 0, 0)));

  table.cells = {Cell(0, 0, 0, 0), Cell(1, 0, 2, 1)};
  std::shared_ptr<CIteratorTableCell> found;
  // (20, 10) lies in column 1, row 1, inside the merged cell that covers x 10..60 and y 0..20.
  EXPECT_TRUE(FindCellAt(table, {20, 10}, &found));
  EXPECT_EQ(found, table.cells[1]);
  EXPECT_FALSE(FindCellAt(table, {10, 2}, &found));  // on a grid line
  // A miss also clears the result, which still held a cell from the call before.
  EXPECT_EQ(found, nullptr);

  EXPECT_EQ(GetColumnWidth(table, 5), -1.0f);
  EXPECT_EQ(SetColumnWidth(&table, 1, 4), 0);
  EXPECT_EQ(GetColumnWidth(table, 1), 4);
  EXPECT_EQ(SetColumnWidth(&table, 1, -4), -1);
  // Two rows exist, 0 and 1, so index 2 is out of range.
  EXPECT_EQ(SetRowHeight(&table, 2, 4), -1);
  EXPECT_TRUE(AreAllCellsEmpty(table));
  EXPECT_NEAR(CmToPoints(2.54f), 72.0f, 1e-4);
  EXPECT_NEAR(PointsToCm(72.0f), 2.54f, 1e-6);
}

TEST(IteratorTable, MergeCells) {
  auto tableRef = Grid({0, 1, 2, 3}, {0, 1, 2});
  CIteratorTable& table = *tableRef;
  for (uint64_t r = 0; r < 2; ++r) {
    for (uint64_t c = 0; c < 3; ++c) table.cells.push_back(Cell(c, r, c, r));
  }
  // Cells are stored row by row, so index 4 is column 1, row 1. Two diagonal cells do not fill
  // their bounding rectangle, so the merge is refused and the table left alone.
  std::vector<std::shared_ptr<CIteratorTableCell>> diagonal = {table.cells[0], table.cells[4]};
  EXPECT_EQ(MergeCells(&table, diagonal), -1);
  EXPECT_EQ(table.cells.size(), 6u);
  std::vector<std::shared_ptr<CIteratorTableCell>> block = {table.cells[0], table.cells[1], table.cells[3],
                                                            table.cells[4]};
  EXPECT_EQ(MergeCells(&table, block), 0);
  // Six cells minus the four merged plus the new one, which is appended at the end.
  ASSERT_EQ(table.cells.size(), 3u);
  const CIteratorTableCell& merged = *table.cells.back();
  EXPECT_EQ(merged.lastColumn, 1u);
  EXPECT_EQ(merged.lastRow, 1u);
  EXPECT_EQ(merged.color, 0xFFFFFFu);
}

TEST(IteratorBitmap, HeaderAndSaving) {
  CIteratorBitmap bitmap;
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_EQ(bitmap.bytes.size(), 59u);
  const uint8_t* first = nullptr;
  bitmap.GetData(&first, nullptr);
  // The data starts behind the 14 bytes of the BMP file header.
  EXPECT_EQ(first, bitmap.bytes.data() + 14);
  // Short bytes: fields that are not there read as 0.
  for (size_t size : {0, 5, 14, 20}) {
    CIteratorBitmap shortOne;
    shortOne.bytes.resize(size);
    // The height field of a BMP begins at byte 22, so even 20 bytes do not reach it.
    EXPECT_EQ(shortOne.GetHeight(), 0u);
    EXPECT_TRUE(shortOne.IsEmpty());
    const uint8_t* end = nullptr;
    shortOne.GetData(&first, &end);
    // Nothing follows the file header here, so the range is empty.
    if (size <= 14) {
      EXPECT_EQ(first, end);
    }
  }
  std::wstring saved;
  // The first save picks its own file and reports the path; the second writes to the path it is
  // given.
  ASSERT_TRUE(bitmap.SaveToFile(&saved, L""));
  std::wstring again;
  ASSERT_TRUE(bitmap.SaveToFile(&again, saved));
  EXPECT_EQ(again, saved);
  std::string path(saved.begin(), saved.end());
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).size(), 59u);
  std::remove(path.c_str());
  EXPECT_FALSE(bitmap.SaveToFile(&again, L"/proc/no/such/folder/x.bmp"));
  // A failed save must keep the path of the last good one.
  EXPECT_EQ(bitmap.savedPath, saved);
}

}  // namespace
}  // namespace hwpx_iterator
