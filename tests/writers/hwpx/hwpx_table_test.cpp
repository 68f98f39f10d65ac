// Tables of the HWPX writer driven as the table exporter drives them: ids,
// border fills and tab definitions per table, row addresses from the
// bottom-counted rows, sizes, merged and empty cells.

#include <gtest/gtest.h>

#include <string>

#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "tests/writers/hwpx/hwpx_test_util.h"
#include "writers/hwpx/hwpx_layout_target.h"

namespace {

using namespace vantrel::testing;
using namespace hwpx_test;

// One cell of the table. Rows count from the bottom, from 0, and a span of 0 stands for one row. A
// non-zero `merged` marks a cell covered by another, which is left out of the file. A null `text`
// gives a cell without a paragraph of its own.
struct CellCase {
  int64_t row;
  int64_t rowSpan;
  uint8_t merged;
  const wchar_t* text;
};

// A table of `rows` rows, one row builder holding the given cells with the
// bounds 100, 400, 300, 100.
void WriteTable(ILayoutPage& page, int64_t rows, const std::vector<CellCase>& cells) {
  // ASSERT_TRUE leaves only this helper on failure; the test that called it goes on.
  auto table = page.AddTable();
  ASSERT_TRUE(table);
  table->SetBounds({0, 0, 200, 100});
  table->SetRowCount(rows);
  // Cells take one column each, whichever row they are in, and a merged cell uses up its column
  // too, so four cells give colCnt 4.
  table->SetColumnCount(static_cast<int64_t>(cells.size()));
  auto row = table->NewRow();
  int64_t column = 0;
  for (const CellCase& c : cells) {
    auto cell = row->NewCell();
    cell->SetRow(c.row);
    cell->SetColumn(column++);
    cell->SetRowSpan(c.rowSpan);
    cell->SetColumnSpan(0);
    cell->SetVerticalMerge(c.merged);
    cell->SetBounds({100, 400, 300, 100});
    // Without text no paragraph is asked for; the writer then puts an empty one into the cell by
    // itself.
    if (c.text) {
      auto paragraph = cell->NewParagraph();
      auto run = paragraph->NewRun(0);
      run->SetText(c.text, 1);
    }
  }
  // Called after the last cell is filled and released, while the row builder is still held.
  table->Finish();
}

TEST(HwpxTable, TablesCellsAndTheirHeaderEntries) {
  auto opened = OpenWriter("tables.hwpx");
  ASSERT_TRUE(opened);
  {
    // The block releases the page and the target before Save.
    auto target = opened->writer->GetWriterDocument().GetLayoutTarget();
    auto page = target->StartPage();
    // The address is the row count less the span less the bottom-counted row. "low" gets 3 - 1 - 0
    // = 2 and "tall", two rows high, gets 3 - 2 - 0 = 1, its upper row.
    WriteTable(*page, 3, {{0, 0, 0, L"low"}, {0, 2, 0, L"tall"}, {1, 0, 1, L"gone"}, {2, 0, 0, nullptr}});
    WriteTable(*page, 1, {{0, 0, 0, L"second"}});
  }
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::string section = ZipEntry(opened->output, "Contents/section0.xml");
  // The header starts with two border fills, so the first table's own is 3 and the second table's
  // is 4.
  EXPECT_NE(section.find("<hp:tbl id=\"1\" zOrder=\"1\" numberingType=\"TABLE\" textWrap=\"SQUARE\" "
                         "textFlow=\"BOTH_SIDES\" cellSpacing=\"0\" borderFillIDRef=\"3\" rowCnt=\"3\" colCnt=\"4\">"),
            std::string::npos);
  EXPECT_NE(section.find("<hp:tbl id=\"2\" zOrder=\"2\""), std::string::npos);
  EXPECT_NE(section.find("borderFillIDRef=\"4\" rowCnt=\"1\""), std::string::npos);
  size_t run = section.find("<hp:run charPrIDRef=\"2\">");
  EXPECT_TRUE(run < section.find("<hp:secPr") && section.find("<hp:ctrl") < section.find("<hp:tbl"))
      << "the first content is a table: its run holds secPr, ctrl, tbl";
  EXPECT_NE(section.find("<hp:cellAddr rowAddr=\"2\" colAddr=\"0\"/>"), std::string::npos);
  // The spanning cell has rowAddr after colAddr, unlike the plain cell above, and the search
  // depends on that order.
  EXPECT_NE(section.find("<hp:cellAddr colAddr=\"1\" rowAddr=\"1\"/>"), std::string::npos) << "moved to the end";
  EXPECT_NE(section.find("<hp:cellSpan rowSpan=\"2\" colSpan=\"1\"/>"), std::string::npos);
  // From the bounds 100, 400, 300, 100: (300 - 100) x 5 = 1000 wide and (400 - 100) x 5 = 1500
  // high.
  EXPECT_NE(section.find("<hp:cellSz width=\"1000\" height=\"1500\"/>"), std::string::npos);
  EXPECT_NE(section.find("<hp:sz width=\"1000\" widthRelTo=\"ABSOLUTE\" height=\"500\""), std::string::npos);
  EXPECT_EQ(section.find("gone"), std::string::npos) << "a merged cell is not written";
  // Three from the first table, without the merged cell, and one from the second.
  EXPECT_EQ(Count(section, "<hp:tc "), 4u);
  EXPECT_EQ(Count(section, "<hp:p paraPrIDRef=\"1\">"), 1u) << "the empty cell's paragraph";
  std::string header = ZipEntry(opened->output, "Contents/header.xml");
  EXPECT_NE(header.find("<hh:borderFills itemCnt=\"4\">"), std::string::npos);
  EXPECT_NE(header.find("<hh:tabProperties itemCnt=\"4\">"), std::string::npos);
  EXPECT_NE(header.find("<hh:borderFill id=\"3\""), std::string::npos);
  EXPECT_NE(header.find("<hh:tabPr id=\"3\""), std::string::npos);
  EXPECT_NE(header.find("<hh:paraPr id=\"1\""), std::string::npos) << "the empty cell's paragraph property exists";
  // The merged cell's text is missing here as well, and the empty cell adds no blank line.
  EXPECT_EQ(ZipEntry(opened->output, "Preview/PrvText.txt"), "low\ntall\nsecond\n");
}

}  // namespace
