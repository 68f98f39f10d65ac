// Tables of the Pages writer driven as the table exporter drives them:
// the distances of the cell entries in the 256-wide grid, spans and the
// cells they cover, gridline styles per segment, fills and borders, and
// tables wider than the grid or with spans past it.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "tests/writers/pages/pages_test_util.h"
#include "writers/pages/pages_layout_target.h"

namespace {

using namespace vantrel::testing;
using namespace pages_test;

struct CellScript {
  std::wstring text;  // empty: no paragraph
  // 0 means no span: such cells come out without a span attribute.
  int64_t columnSpan = 0;
  int64_t rowSpan = 0;
  bool fill = false;
};

// A table of `rows` x `columns` cells of 50 x 20 points; `cells` in reading
// order, one per grid position.
std::string WriteTable(const std::string& name, int rows, int columns, const std::vector<CellScript>& cells) {
  auto opened = OpenWriter(name);
  // An empty result makes the callers' searches for expected markup fail.
  if (!opened) return {};
  auto page = opened->writer->GetWriterDocument().GetLayoutTarget()->StartPage();
  auto table = page->AddTable();
  // Lengths are in hundredths of a point, so the table starts 72 points from the left and the top,
  // and each cell adds 5000 by 2000.
  table->SetBounds({7200, 7200, 7200 + 5000 * columns, 7200 + 2000 * rows});
  table->SetRowCount(rows);
  table->SetColumnCount(columns);
  table->SetRowHeights(std::vector<int32_t>(static_cast<size_t>(rows), 2000));
  table->SetColumnWidths(std::vector<int32_t>(static_cast<size_t>(columns), 5000));
  size_t next = 0;
  for (int r = 0; r < rows; ++r) {
    auto row = table->NewRow();
    for (int c = 0; c < columns; ++c) {
      auto cell = row->NewCell();
      // `cells` may be shorter than the grid; the remaining positions become empty cells without
      // fill or span.
      CellScript script = next < cells.size() ? cells[next] : CellScript{};
      ++next;
      cell->SetRow(r);
      cell->SetColumn(c);
      cell->SetRowSpan(script.rowSpan);
      cell->SetColumnSpan(script.columnSpan);
      TableCellBorder border;
      border.drawn = 1;
      border.width = 0.5f;
      border.color = 0xFF112233;
      cell->SetTopBorder({}, border);
      if (script.fill) cell->SetFillColor(200, 220, 240);
      if (!script.text.empty()) {
        // The check allows for a cell that hands out no paragraph.
        if (auto paragraph = cell->NewParagraph()) {
          auto run = paragraph->NewRun(0);
          run->NewProperties()->SetFontSize(1000);
          run->SetText(script.text, 1);
          paragraph->Finish();
        }
      }
    }
  }
  // The table is finished first, then table and page are let go, inner before outer, and only then
  // is the package saved.
  table->Finish();
  table.reset();
  page.reset();
  if (!opened->Save()) return {};
  // The dash takes the place of a PDF, as there is no source document to compare with.
  std::string problems = PackageProblems(opened->output, "-", 1);
  EXPECT_EQ(problems, "");
  return ZipEntry(opened->output, "index.xml");
}

// The start tags of the datasource's entries.
std::vector<std::string> Entries(const std::string& index) {
  std::vector<std::string> found;
  // After t or g only a space, a slash or the closing bracket may follow, which keeps out longer
  // names such as sf:tabular-info.
  std::regex re("<sf:(t|g)( [^>]*)?/?>");
  size_t at = index.find("<sf:datasource>");
  if (at == std::string::npos) return found;
  // The iterators point into this string, so it needs a name and must outlive the loop.
  std::string rest = index.substr(at, index.find("</sf:datasource>") - at);
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

TEST(PagesTable, CellEntriesStateTheirDistanceInTheGrid) {
  std::string index = WriteTable("table-2x2.pages", 2, 2, {{L"a"}, {L"b"}, {L"c"}, {L"d"}});
  // Positions are row * 256 + column, and `sf:ct` is the step from the previous entry, left out
  // when it is 1. Here a to d lie at 0, 1, 256 and 257, so c gets 256 - 1 = 255, and b and d get
  // no attribute.
  EXPECT_EQ(Entries(index), (std::vector<std::string>{"<sf:t sf:ct=\"0\">", "<sf:t>", "<sf:t sf:ct=\"255\">",
                                                       "<sf:t>"}));
  EXPECT_NE(index.find("sf:id=\"tabular-model-0\""), std::string::npos);
  EXPECT_EQ(Count(index, "sfa:ID=\"table-style-1\""), 1u);
}

TEST(PagesTable, ASpanCoversItsCellsAndTheDistanceCountsThem) {
  std::string index = WriteTable("table-span.pages", 2, 2, {{L"wide", 2}, {L"hidden"}, {L"c"}, {L"d"}});
  // The covered cell at position 1 has no entry, so the step to c is counted from "wide": 256 - 0
  // = 256.
  EXPECT_EQ(Entries(index),
            (std::vector<std::string>{"<sf:t sf:ct=\"0\" sf:col-span=\"2\">", "<sf:t sf:ct=\"256\">", "<sf:t>"}));
  EXPECT_EQ(index.find(">hidden<"), std::string::npos) << "the covered cell writes nothing";
}

TEST(PagesTable, EverySegmentHasItsOwnGridlineStyle) {
  std::string index = WriteTable("table-3x2.pages", 2, 3, {{L"a", 0, 0, true}, {L"b", 0, 0, true}});
  EXPECT_NE(index.find("<sf:vertical-gridline-styles sf:array-size=\"4\">"), std::string::npos);
  EXPECT_NE(index.find("<sf:horizontal-gridline-styles sf:array-size=\"3\">"), std::string::npos);
  // Four vertical lines of 2 segments and three horizontal lines of 3 make 8 + 9 = 17 styles,
  // numbered 0 to 16, each defined once.
  for (int n = 0; n <= 16; ++n)
    EXPECT_EQ(Count(index, "sfa:ID=\"table-border-" + std::to_string(n) + "\""), 1u) << n;
  EXPECT_EQ(Count(index, "sfa:ID=\"table-border-17\""), 0u);
  EXPECT_NE(index.find("sf:s=\"cell-style-0\""), std::string::npos);
  EXPECT_NE(index.find("sf:s=\"cell-style-1\""), std::string::npos);
  // The drawn top borders carry their width and colour.
  EXPECT_NE(index.find("sf:width=\"0.500000\""), std::string::npos);
  // Empty cells are written as sf:g.
  std::vector<std::string> entries = Entries(index);
  // Six cells less the two with text leave four.
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const std::string& e) { return e.starts_with("<sf:g"); }),
            4);
}

TEST(HostilePagesTable, SpansPastTheGridAndWideTablesStayInside) {
  // A span of 9 x 9 from the first cell is cut to the 2 x 2 table and so covers all the others.
  std::string spans = WriteTable("table-past.pages", 2, 2, {{L"a", 9, 9}, {L"b"}, {L"c"}, {L"d"}});
  EXPECT_NE(spans.find("sf:row-span=\"2\""), std::string::npos);
  EXPECT_NE(spans.find("sf:col-span=\"2\""), std::string::npos);
  EXPECT_EQ(Entries(spans).size(), 1u) << "every other cell lies under the span";
  // 300 columns: wider than the grid; every distance stays positive.
  std::vector<CellScript> cells(600, CellScript{L"x"});
  // On a grid 256 wide, the second row would start at 256, before the first row's last cell at
  // 299, a step of -43. No such negative distance may be written.
  std::string wide = WriteTable("table-wide.pages", 2, 300, cells);
  std::vector<std::string> entries = Entries(wide);
  EXPECT_EQ(entries.size(), 600u);
  EXPECT_EQ(wide.find("sf:ct=\"-"), std::string::npos);
}

}  // namespace
