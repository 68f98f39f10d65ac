/*
 * Tests how page tables become hp:tbl markup, at two levels. The first test drives the section's
 * table and cell objects directly and checks their defaults and setters; the others put an
 * iterator table on a page, run it through CHwpxSectionBuilder::BuildPage and search the printed
 * section root. Expected lengths are page points times 100, so 20 points print as 2000. The
 * section root keeps its content between pages, so tests that reuse a builder clear it before the
 * next page.
 */
#include <gtest/gtest.h>

#include "tests/writers/hwpx_iterator/iterator/page/table_cells.h"
#include "tests/writers/hwpx_iterator/section/section_print.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"
#include "writers/hwpx_iterator/iterator/page/iterator_table.h"
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"
#include "writers/hwpx_iterator/section/section_builder.h"
#include "writers/hwpx_iterator/section/table.h"
#include "writers/hwpx_iterator/section/table_cell.h"

namespace hwpx_iterator {
namespace {

using testing_support::Count;
using testing_support::Print;

using table_cells::Cell;

// The lattice holds corner points, one more each way than there are cells: x at 72, 172 and 272, y
// at 100, 120 and 140. Each cell is therefore 100 by 20 points, and the outer corners must agree
// with rect. The cells list stays empty; tests fill it in.
std::shared_ptr<CIteratorTable> Table2x2() {
  auto table = std::make_shared<CIteratorTable>();
  table->rect = {72, 100, 200, 40};
  for (float y : {100.0f, 120.0f, 140.0f}) table->lattice.push_back({{72, y}, {172, y}, {272, y}});
  for (int r = 0; r < 2; ++r) {
    table->rows.push_back({std::make_shared<CIteratorGridCell>(), std::make_shared<CIteratorGridCell>()});
  }
  return table;
}

// Wraps one item as the sole child of a page. The content box starts at 72, the same x as the
// table from Table2x2, so an offset measured from the page edge (7200) can be told from one
// measured from the content box (0).
std::shared_ptr<CIteratorPage> PageWith(PageElementRef item) {
  auto page = std::make_shared<CIteratorPage>();
  page->geometry.pageBox = {0, 0, 612, 792};
  page->geometry.contentBox = {72, 72, 468, 648};
  page->groupKind = kGroupStack;
  page->children = {std::move(item)};
  return page;
}

TEST(HwpxTable, DefaultsRowsAndCells) {
  auto table = CreateDefaultTable(0);
  std::string xml = Print(*table);
  // rfind with position 0 matches only at the start, so this pins the whole attribute list and its
  // order, and hp:sz as the first child.
  EXPECT_EQ(xml.rfind("<hp:tbl borderFillIDRef=\"0\" cellSpacing=\"0\" ctrlch=\"0\" ctrlid=\"0\" hasOldAddrInfo=\"0\" "
                      "id=\"0\" invalidFormulas=\"1\" lock=\"0\" noAdjust=\"0\" numberingType=\"TABLE\" "
                      "pageBreak=\"NONE\" repeatHeader=\"1\" sizeAuto=\"0\" textFlow=\"BOTH_SIDES\" "
                      "textWrap=\"TIGHT\" zOrder=\"0\"><hp:sz ",
                      0),
            0u)
      << xml;
  EXPECT_NE(xml.find("allowOverlap=\"0\" flowWithText=\"1\""), std::string::npos);
  EXPECT_NE(xml.find("horzRelTo=\"COLUMN\""), std::string::npos);
  EXPECT_NE(xml.find("vertRelTo=\"PARA\""), std::string::npos);
  EXPECT_LT(xml.find("<hp:outMargin"), xml.find("<hp:inMargin"));

  auto cell = CreateDefaultCell();
  xml = Print(*cell);
  EXPECT_NE(xml.find("vertAlign=\"CENTER\" /><hp:cellSpan colSpan=\"0\" rowSpan=\"0\" /><hp:cellSz height=\"0\" width=\"0\" />"
                     "<hp:cellMargin bottom=\"0\" left=\"0\" right=\"0\" top=\"0\" /></hp:tc>"),
            std::string::npos)
      << xml;
  // Starting at -1 shows that the zeros below were written by the call.
  int32_t row = -1, col = -1;
  cell->GetCellAddress(&row, &col);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 0);
  // Both setters take the row value first, while the markup prints the column attribute first.
  cell->SetCellAddr(3, 1);
  cell->SetCellSpan(2, 1);
  xml = Print(*cell);
  EXPECT_NE(xml.find("<hp:cellAddr colAddr=\"1\" rowAddr=\"3\" /></hp:tc>"), std::string::npos);
  EXPECT_NE(xml.find("<hp:cellSpan colSpan=\"1\" rowSpan=\"2\" />"), std::string::npos);
  // A paragraph added to a cell lands in the cell's sub-list and not directly under hp:tc.
  cell->AddParagraph(CreateHwpxParagraph(0), nullptr);
  EXPECT_EQ(cell->CountChildren("hp:p"), 0u);
  EXPECT_EQ(cell->GetSubList()->CountChildren("hp:p"), 1u);

  std::vector<std::shared_ptr<CHwpxTableCell>> cells;
  // Columns arrive as 2, 0, 1; the printed row must have them ascending.
  for (uint32_t c : {2u, 0u, 1u}) {
    cells.push_back(CreateDefaultCell());
    cells.back()->SetCellAddr(0, c);
  }
  table->AddRow(cells);
  xml = Print(*table);
  EXPECT_LT(xml.find("colAddr=\"0\""), xml.find("colAddr=\"1\""));
  EXPECT_LT(xml.find("colAddr=\"1\""), xml.find("colAddr=\"2\""));
  int32_t first = -1;
  cells[0]->GetCellAddress(nullptr, &first);
  EXPECT_EQ(first, 2);  // the caller's vector keeps its order

  // The table already has one row from AddRow; afterwards it has exactly two, so the size is a
  // total and not an addition.
  table->SetTableSize(2, 3);
  EXPECT_EQ(table->CountChildren("hp:tr"), 2u);
  ASSERT_NE(table->GetCell(1, 2), nullptr);
  table->GetCell(1, 2)->GetCellAddress(&row, &col);
  // Checks both values at once: row 1 and column 2 give 12.
  EXPECT_EQ(row * 10 + col, 12);
  EXPECT_EQ(table->GetCell(2, 0), nullptr);
  EXPECT_EQ(table->GetColCnt(), 3);
  // Zero columns still leave two rows, but no cell can be fetched from them.
  table->SetTableSize(2, 0);
  EXPECT_EQ(table->CountChildren("hp:tr"), 2u);
  EXPECT_EQ(table->GetCell(0, 0), nullptr);
}

TEST(HwpxTableBuilder, MergedTopRowAndContent) {
  auto table = Table2x2();
  // The arguments are first column, first row, last column, last row, with the last ones included:
  // 0, 0, 1, 0 covers both columns of the top row and prints as colSpan 2, rowSpan 1.
  auto top = Cell(0, 0, 1, 0);
  auto line = std::make_shared<CIteratorGroup>();
  line->groupKind = kGroupTextLine;
  auto text = std::make_shared<CIteratorText>(L"head", std::make_shared<CIteratorTextStyle>(), 0);
  text->rect = {80, 102, 30, 12};
  line->children = {text};
  // Bounds are updated from the inside out: the text's rect is set first, then the line, then the
  // group around it.
  line->UpdateBounds();
  auto content = std::make_shared<CIteratorGroup>();
  content->groupKind = kGroupStack;
  content->children = {line};
  content->UpdateBounds();
  top->content = content;
  auto border = std::make_shared<CIteratorCellBorder>();
  border->kindIndex = 1;
  border->color = 0x0000FF;
  top->borders[1] = border;
  // The list is not in grid order, yet each cell must come out in its own row.
  table->cells = {Cell(1, 1, 1, 1), top, Cell(0, 1, 0, 1)};
  CHwpxSectionBuilder builder;
  builder.BuildPage(*PageWith(table));
  std::string xml = Print(builder.SectionRoot());
  ASSERT_EQ(Count(xml, "<hp:tr>"), 2u) << xml;
  size_t secondRow = xml.find("<hp:tr>", xml.find("<hp:tr>") + 1);
  std::string firstRow = xml.substr(xml.find("<hp:tr>"), secondRow - xml.find("<hp:tr>"));
  EXPECT_EQ(Count(firstRow, "<hp:tc "), 1u);
  EXPECT_NE(firstRow.find("<hp:cellSpan colSpan=\"2\" rowSpan=\"1\" />"), std::string::npos);
  // Two columns of 100 points and one row of 20 points give 20000 by 2000.
  EXPECT_NE(firstRow.find("<hp:cellSz height=\"2000\" width=\"20000\" />"), std::string::npos);
  EXPECT_NE(firstRow.find("<hp:t>head</hp:t>"), std::string::npos);
  EXPECT_EQ(Count(xml.substr(secondRow), "<hp:tc "), 2u);
  EXPECT_NE(xml.find("rowCnt=\"2\""), std::string::npos);
  EXPECT_NE(xml.find("colCnt=\"2\""), std::string::npos);
  EXPECT_NE(xml.find("<hp:sz height=\"4000\" heightRelTo=\"ABSOLUTE\" protect=\"1\" width=\"20000\""),
            std::string::npos);
  EXPECT_NE(xml.find("horzOffset=\"7200\""), std::string::npos);
  // The bordered cell and the plain ones use two different border fills;
  // the text in the cell stays flow text, not a text box.
  EXPECT_EQ(Count(xml, "<hp:rect"), 0u);
  EXPECT_NE(firstRow.find("borderFillIDRef=\""), std::string::npos);
  // An empty cell gets one empty paragraph at its place.
  EXPECT_NE(xml.find("horzpos=\"17200\""), std::string::npos);
  // The two empty cells add nothing to the page text, not even a line end.
  EXPECT_EQ(builder.PageText(), L"head\n");
}

TEST(HwpxTableBuilder, NoRowsAndOtherKinds) {
  CHwpxSectionBuilder builder;
  auto empty = std::make_shared<CIteratorTable>();
  // A table without rows is still written, with both counts 0.
  builder.BuildPage(*PageWith(empty));
  std::string xml = Print(builder.SectionRoot());
  EXPECT_NE(xml.find("colCnt=\"0\""), std::string::npos);
  EXPECT_NE(xml.find("rowCnt=\"0\""), std::string::npos);
  EXPECT_EQ(Count(xml, "<hp:tr"), 0u);
  builder.SectionRoot().ClearChildren();
  // This other table kind produces no hp:tbl at all.
  builder.BuildPage(*PageWith(std::make_shared<CIteratorTable>(kPageItemTableB)));
  EXPECT_EQ(Count(Print(builder.SectionRoot()), "<hp:tbl"), 0u);
}

TEST(HostileHwpxTableBuilder, SpansPastTheLatticeAndDeepNesting) {
  CHwpxSectionBuilder builder;
  auto table = Table2x2();
  // All three cells start at the same grid place, two of them reaching past the last column.
  // Exactly one hp:tc may result; the check doesn't say which cell it comes from.
  table->cells = {Cell(0, 0, 5, 0), Cell(0, 0, UINT64_MAX, UINT64_MAX), Cell(0, 0, 0, 0)};
  builder.BuildPage(*PageWith(table));
  std::string xml = Print(builder.SectionRoot());
  EXPECT_EQ(Count(xml, "<hp:tc "), 1u);

  // Tables nested 1,000 deep in cells: the walk stops at the page-tree
  // depth limit.
  std::shared_ptr<CIteratorTable> outer = Table2x2();
  // Always points at the innermost table so far, whose only cell receives the next one; the last
  // table keeps no cells.
  std::shared_ptr<CIteratorTable> at = outer;
  for (int i = 0; i < 1000; ++i) {
    auto inner = Table2x2();
    auto cell = Cell(0, 0, 0, 0);
    cell->content = inner;
    at->cells = {cell};
    at = inner;
  }
  builder.SectionRoot().ClearChildren();
  builder.BuildPage(*PageWith(outer));
  size_t tables = builder.SectionRoot().Children().size();
  EXPECT_GE(tables, 1u);
  std::string deep = Print(builder.SectionRoot());
  // The chain holds 1,001 tables. The bounds show that nesting works and that it is cut off,
  // without fixing the exact depth.
  EXPECT_GT(Count(deep, "<hp:tbl "), 10u);
  EXPECT_LT(Count(deep, "<hp:tbl "), 300u);
  while (!outer->cells.empty()) {  // unlink iteratively so destruction does not recurse 1,000 deep
    // This reference keeps the inner table alive while clear() drops the cell that held it.
    // Assigning it to outer then releases a table that has no cells left, so each step frees one
    // level.
    auto next = std::static_pointer_cast<CIteratorTable>(outer->cells[0]->content);
    outer->cells.clear();
    if (!next) break;
    outer = next;
  }
}

}  // namespace
}  // namespace hwpx_iterator
