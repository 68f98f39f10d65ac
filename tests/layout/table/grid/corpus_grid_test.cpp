// Grids of the corpus pages that hold drawn tables: their shapes, merged
// cells, fills and borders, against the documents the PDFs were made from
// (python3-docx, python3-openpyxl, article.tex) and the rules and fills
// mutool trace reports; and the document left as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "layout/table/grid/styled_page_grid.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "tests/layout/table/grid/grid_test_support.h"
#include "tests/platform/pdf/page/mutool_trace.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using gridtest::CGridPage;

struct Span {
  int row;  // grid row, 0 the lowest
  int column;
  int rowSpan;
  int columnSpan;
};

struct Fill {
  int row;
  int column;
  uint32_t color;
};

struct GridExpectation {
  int rows;
  int columns;
  // A merged cell counts once: 6 x 4 positions with one cell two columns wide make 23 cells.
  size_t cells;
  std::vector<Span> merged;  // every cell spanning more than one position
  std::vector<Fill> fills;
  float borderWidth;         // of every drawn piece; 0: not checked
  uint32_t borderColor;
};

struct CorpusCase {
  const char* file;
  // Counted from 0; CaseName and the mutool call add 1.
  int page;
  // Handed to Analyze. With 1, a grid of a single row is kept that is dropped with 0.
  uint32_t keepAllGrids;
  std::vector<GridExpectation> grids;
};

// Test names must be unique and hold only letters, digits and underscores. The page number and the
// suffix keep the cases of one file apart: "rl-tables.pdf" with page 1 and keepAllGrids 1 becomes
// rl_tables_pdf_p2_keepall.
std::string CaseName(const CorpusCase& c) {
  std::string name = std::string(c.file) + "_p" + std::to_string(c.page + 1) + (c.keepAllGrids ? "_keepall" : "");
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // have.
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

// One fill for each column of a row: Row(25, 7, c) colours columns 0 to 6 of row 25, the header at
// the top of the 26-row sheet.
std::vector<Fill> Row(int row, int columns, uint32_t color) {
  std::vector<Fill> fills;
  for (int c = 0; c < columns; ++c) fills.push_back({row, c, color});
  return fills;
}

std::vector<Fill> Join(std::vector<Fill> a, const std::vector<Fill>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The order of the entries matters: TraceRulesTest takes the first six by position, so an entry
// put in among them changes which pages are traced. Cell counts follow from the spans: 3 x 4 with
// a 2 x 2 merge gives 12 - 3 = 9, and 10 x 6 with a cell five columns wide gives 60 - 4 = 56.
const std::vector<CorpusCase>& Cases() {
  static const std::vector<CorpusCase> cases = {
      {"lo-report.pdf", 0, 0, {{6, 4, 23, {{0, 0, 1, 2}}, {}, 0.5f, 0xFF000000}}},
      {"lo-landscape.pdf", 0, 0, {{8, 7, 56, {}, {}, 0.5f, 0xFF000000}}},
      {"lo-cjk.pdf", 0, 0, {{3, 3, 9, {}, {}, 0.5f, 0xFF000000}}},
      // Ghostscript draws the table under a CTM of a tenth and sets its
      // line width 5 there: the rulings are 0.5 pt wide on the page.
      {"gs-pdfa2.pdf", 0, 0, {{6, 4, 23, {{0, 0, 1, 2}}, {}, 0.5f, 0xFF000000}}},
      {"lo-sheet.pdf", 0, 0, {{26, 7, 182, {}, Row(25, 7, 0xFFDDEEFF), 0.75f, 0xFF000000}}},
      // The ruled table with its multicolumn cell; the rules-only table
      // gives none.
      {"tex-article.pdf", 0, 0, {{3, 3, 8, {{0, 0, 1, 2}}, {}, 0.4f, 0xFF000000}}},
      // The spanned 3 x 4 table and the 10 x 6 one with the "Summary" row;
      // the rules-only and unruled tables give none.
      {"rl-tables.pdf",
       0,
       0,
       {{3, 4, 9, {{0, 0, 2, 2}}, {{0, 0, 0xFFFFFF00}}, 1.0f, 0xFF00008B},
        {10, 6, 56, {{0, 0, 1, 5}}, Join(Row(9, 6, 0xFFADD8E6), Row(7, 6, 0xFFF5F5F5)), 0.5f, 0xFF000000}}},
      // One row only: no table, unless every grid of 3 cells is kept.
      {"rl-tables.pdf", 1, 0, {}},
      {"rl-tables.pdf", 1, 1, {{1, 4, 4, {}, {}, 0.0f, 0}}},
  };
  return cases;
}

class CorpusGridTest : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(CorpusGridTest, GridsHaveTheirSourcesShapesSpansFillsAndBorders) {
  const CorpusCase& c = GetParam();
  auto doc = CGridPage::FromCorpus(c.file, c.page);
  ASSERT_TRUE(doc->ok());
  auto analyzer = doc->Analyze(0x80, c.keepAllGrids);
  // Asserted because the loop below indexes the analyser's grids by the number of expected ones.
  ASSERT_EQ(analyzer->grids.size(), c.grids.size());
  for (size_t g = 0; g < c.grids.size(); ++g) {
    const GridExpectation& e = c.grids[g];
    // GetBorder needs the styled type. The cast is unchecked, so it relies on CGridPage's analysis
    // making styled grids.
    const auto& grid = static_cast<const CStyledPageGrid&>(*analyzer->grids[g]);
    SCOPED_TRACE("grid " + std::to_string(g));
    EXPECT_EQ(grid.RowCount(), e.rows);
    EXPECT_EQ(grid.ColumnCount(), e.columns);
    EXPECT_EQ(grid.cells.size(), e.cells);
    std::vector<std::vector<int>> merged;
    for (const CGridCell& cell : grid.cells) {
      // Merged cells are compared as a list, so they must come in the order of grid.cells; fills
      // are compared as sets, where the order is free.
      if (cell.rowSpan > 1 || cell.columnSpan > 1) merged.push_back({cell.row, cell.column, cell.rowSpan, cell.columnSpan});
    }
    std::vector<std::vector<int>> expectedMerged;
    for (const Span& s : e.merged) expectedMerged.push_back({s.row, s.column, s.rowSpan, s.columnSpan});
    EXPECT_EQ(merged, expectedMerged);
    std::set<std::tuple<int, int, uint32_t>> fills, expectedFills;
    for (const CGridCell& cell : grid.cells) {
      // Opaque white stands for a cell without a fill, so a white fill must not be listed among
      // the expected ones.
      if (cell.fillColor != 0xFFFFFFFF) fills.insert({cell.row, cell.column, cell.fillColor});
    }
    for (const Fill& f : e.fills) expectedFills.insert({f.row, f.column, f.color});
    EXPECT_EQ(fills, expectedFills);
    // Leaves out the border checks alone; shape, spans and fills have been compared by now.
    if (e.borderWidth == 0) continue;
    for (int r = 0; r < grid.RowCount(); ++r) {
      for (int col = 0; col < grid.ColumnCount(); ++col) {
        for (int side = 0; side < 4; ++side) {
          const CGridBorder border = grid.GetBorder(r, col, side);
          // Width and colour are compared only for sides that are drawn.
          if (!border.drawn) continue;
          EXPECT_NEAR(border.width, e.borderWidth, 0.01) << r << "," << col << " side " << side;
          EXPECT_EQ(border.color, e.borderColor) << r << "," << col << " side " << side;
          EXPECT_EQ(border.dashStyle, 0);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusGridTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return CaseName(info.param); });

// What python3-docx reads of a document's first table: one line per row
// (top first) with the grid span of each of its cells.
std::vector<std::vector<int>> DocxTableSpans(const std::string& name) {
  // Reads the cell elements of the row itself, because python-docx's row.cells repeats a merged
  // cell for each column it spans. A row whose first cell spans two of four columns thus prints "2
  // 1 1".
  const std::string script =
      "import sys, docx\n"
      "t = docx.Document(sys.argv[1]).tables[0]\n"
      "for r in t.rows:\n"
      "    print(' '.join(str(tc.grid_span) for tc in r._tr.tc_lst))\n";
  // The absolute path picks the system's interpreter, whatever python3 comes first in PATH.
  const auto result = vantrel::testing::RunTool(
      {"env", "/usr/bin/python3", "-c", script, vantrel::testing::CorpusPath("sources/" + name)});
  // ASSERT cannot be used in a function that returns a value. After a failure the rows may be
  // empty, which the caller checks for.
  EXPECT_EQ(result.exitCode, 0) << name;
  std::vector<std::vector<int>> rows;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream spans(line);
    // The row is added before its numbers are read, so even an empty line keeps its place in the
    // list.
    rows.emplace_back();
    for (int span; spans >> span;) rows.back().push_back(span);
  }
  return rows;
}

// The column spans of a grid's cells row by row, top row first.
std::vector<std::vector<int>> GridRowSpans(const CPageGrid& grid) {
  std::vector<std::vector<int>> rows;
  // Grid rows count from the bottom and Word's from the top, so the loop runs downwards to put
  // both lists in the same order.
  for (int r = grid.RowCount() - 1; r >= 0; --r) {
    rows.emplace_back();
    for (int c = 0; c < grid.ColumnCount();) {
      const int index = grid.CellIndexAt(r, c);
      // No cell at this position: move on by one column without recording a span.
      if (index < 0) {
        ++c;
        continue;
      }
      const CGridCell& cell = grid.cells[static_cast<size_t>(index)];
      rows.back().push_back(cell.columnSpan);
      // Jumps to the column just past the cell, so that a wide cell is listed once: one at column
      // 0 with span 2 sends c to 2.
      c = cell.column + cell.columnSpan;
    }
  }
  return rows;
}

class DocxSourceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DocxSourceTest, TheGridHasTheRowsAndMergedCellsOfTheWordTable) {
  const std::string source = GetParam() + ".docx";
  auto doc = CGridPage::FromCorpus(GetParam() + ".pdf");
  auto analyzer = doc->Analyze(0x80);
  ASSERT_EQ(analyzer->grids.size(), 1u);
  const std::vector<std::vector<int>> expected = DocxTableSpans(source);
  // Stops here when the script gave nothing, so that a failed tool run is not taken for a table
  // without rows.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(GridRowSpans(*analyzer->grids[0]), expected);
}

// The names have no extension because the test adds both .docx and .pdf to them. The dashes become
// underscores, as test names allow no dash.
INSTANTIATE_TEST_SUITE_P(Corpus, DocxSourceTest, ::testing::Values("lo-report", "lo-landscape", "lo-cjk"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

TEST(SheetSourceTest, TheGridHasTheBorderedCellsAndHeaderFillOfTheWorksheet) {
  // Prints the number of distinct rows and of distinct columns that hold a cell with a top or
  // bottom border, then the fill colours of row 1. The slice keeps the last six hex digits, which
  // drops the alpha in front.
  const std::string script =
      "import sys, openpyxl\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "cells = [(r, c) for r in range(1, ws.max_row + 1) for c in range(1, ws.max_column + 1)\n"
      "         if ws.cell(r, c).border.top.style or ws.cell(r, c).border.bottom.style]\n"
      "print(len({r for r, c in cells}), len({c for r, c in cells}))\n"
      "print(' '.join(str(ws.cell(1, c).fill.fgColor.rgb)[-6:] for c in range(1, ws.max_column + 1)))\n";
  const auto result =
      vantrel::testing::RunTool({"env", "/usr/bin/python3", "-c", script, vantrel::testing::CorpusPath("sources/lo-sheet.xlsx")});
  ASSERT_EQ(result.exitCode, 0);
  std::istringstream out(result.output);
  int rows = 0, columns = 0;
  out >> rows >> columns;
  auto doc = CGridPage::FromCorpus("lo-sheet.pdf");
  auto analyzer = doc->Analyze(0x80);
  ASSERT_EQ(analyzer->grids.size(), 1u);
  const CPageGrid& grid = *analyzer->grids[0];
  EXPECT_EQ(grid.RowCount(), rows);
  EXPECT_EQ(grid.ColumnCount(), columns);
  for (int c = 0; c < columns; ++c) {
    std::string hex;
    out >> hex;
    // Worksheet row 1 is the top row, so it is the grid's row rows - 1. Column c of the grid is
    // paired with worksheet column c + 1, which needs the bordered cells to begin in the sheet's
    // first column.
    const CGridCell& cell = grid.cells[static_cast<size_t>(grid.CellIndexAt(rows - 1, c))];
    // Puts the opaque alpha back: "DDEEFF" is compared as 0xFFDDEEFF.
    EXPECT_EQ(cell.fillColor, 0xFF000000u | std::stoul(hex, nullptr, 16)) << "column " << c;
  }
}

TEST(TexSourceTest, TheRuledTabularGivesItsRowsColumnsAndMulticolumnCell) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("sources/article.tex"));
  const std::string tex(bytes.begin(), bytes.end());
  // The bar after the second brace picks the first tabular whose column specification opens with a
  // vertical rule, and so passes over tables without one.
  const size_t begin = tex.find("\\begin{tabular}{|");
  ASSERT_NE(begin, std::string::npos);
  const size_t end = tex.find("\\end{tabular}", begin);
  const std::string body = tex.substr(begin, end - begin);
  // In "\begin{tabular}{" the first brace is at 6 and the second at 15, so a search from 8 finds
  // the one that opens the column specification. The substring runs from just after it up to the
  // next closing brace.
  const std::string preamble = body.substr(body.find('{', 8) + 1, body.find('}', body.find('{', 8)) - body.find('{', 8) - 1);
  // Each letter stands for one column and the bars are skipped: "|l|c|r|" would give 3. This holds
  // for specifications made only of single-letter column types.
  const int columns = static_cast<int>(std::count_if(preamble.begin(), preamble.end(), [](char ch) { return std::isalpha(ch); }));
  int rows = 0;
  // The literal is two backslashes, TeX's end of a row. Stepping on by 2 passes the whole pair, so
  // none is counted twice; the last row is counted only if it ends with the pair too.
  for (size_t at = body.find("\\\\"); at != std::string::npos; at = body.find("\\\\", at + 2)) ++rows;
  const size_t multi = body.find("\\multicolumn{");
  ASSERT_NE(multi, std::string::npos);
  // "\multicolumn{" has 13 characters, so the number starts right after it, and stoi stops at the
  // closing brace.
  const int span = std::stoi(body.substr(multi + 13));

  auto doc = CGridPage::FromCorpus("tex-article.pdf");
  auto analyzer = doc->Analyze(0x80);
  ASSERT_EQ(analyzer->grids.size(), 1u);
  const CPageGrid& grid = *analyzer->grids[0];
  EXPECT_EQ(grid.RowCount(), rows);
  EXPECT_EQ(grid.ColumnCount(), columns);
  // The multicolumn cell opens the last row, the grid's lowest.
  const CGridCell& first = grid.cells[static_cast<size_t>(grid.CellIndexAt(0, 0))];
  EXPECT_EQ(first.columnSpan, span);
}

// Colours of a trace call as ARGB; 0 when the space is not gray or RGB.
uint32_t TraceColor(const pagetest::TraceCall& call) {
  const std::vector<float> c = call.Numbers("color");
  // Rounds to the nearest step: 0.5 gives 127.5 and so 128, or 0x80.
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255)); };
  // The multiplication copies the grey byte into red, green and blue: 0x80 becomes 0x808080.
  if (c.size() == 1) return 0xFF000000 | byte(c[0]) * 0x010101;
  if (c.size() == 3) return 0xFF000000 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
  // Zero has no alpha, so it cannot equal an opaque colour of the grid.
  return 0;
}

class TraceRulesTest : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(TraceRulesTest, BordersAndFillsAreRulesAndFillsMutoolTraces) {
  const CorpusCase& c = GetParam();
  // mutool counts pages from 1. Only the one page is asked for, so the trace must hold exactly
  // one.
  const auto trace = vantrel::testing::RunTool(
      {"mutool", "trace", vantrel::testing::CorpusPath(c.file), std::to_string(c.page + 1)});
  ASSERT_EQ(trace.exitCode, 0);
  const auto pages = pagetest::ParseMutoolTrace(trace.output);
  ASSERT_EQ(pages.size(), 1u);
  // Drawn rules: strokes by width and colour, thin fills by thickness.
  std::vector<std::pair<float, uint32_t>> rules;
  std::set<uint32_t> fillColors;
  for (const pagetest::TraceCall& call : pages[0].calls) {
    if (call.name == "stroke_path") {
      const CPdfiumMatrix m = call.Transform();
      // The line width is given in the path's own space, so it is scaled by the mean of the
      // matrix's two axis units: a width of 5 under a scale of a tenth gives 0.5 on the page.
      rules.push_back({std::stof(call.Get("linewidth")) * (m.GetXUnit() + m.GetYUnit()) / 2, TraceColor(call)});
    } else if (call.name == "fill_path") {
      const CPdfiumRect box = call.DeviceBox();
      // A rule drawn as a thin fill is as wide as the shorter side of its box. Cell backgrounds
      // land in this list as well, with their own shorter side.
      rules.push_back({std::min(box.Width(), box.Height()), TraceColor(call)});
      fillColors.insert(TraceColor(call));
    }
  }
  auto doc = CGridPage::FromCorpus(c.file, c.page);
  auto analyzer = doc->Analyze(0x80, c.keepAllGrids);
  // With no grid the loops below would pass without checking anything.
  ASSERT_FALSE(analyzer->grids.empty());
  for (const auto& g : analyzer->grids) {
    const auto& grid = static_cast<const CStyledPageGrid&>(*g);
    for (const CGridCell& cell : grid.cells) {
      if (cell.fillColor != 0xFFFFFFFF) {
        EXPECT_TRUE(fillColors.count(cell.fillColor)) << std::hex << cell.fillColor;
      }
    }
    for (int r = 0; r < grid.RowCount(); ++r) {
      for (int col = 0; col < grid.ColumnCount(); ++col) {
        for (int side = 0; side < 4; ++side) {
          const CGridBorder border = grid.GetBorder(r, col, side);
          if (!border.drawn) continue;
          // Width and colour must both match within the same traced rule; two rules that each
          // match in one of them do not count.
          const bool traced = std::any_of(rules.begin(), rules.end(), [&](const auto& rule) {
            return std::fabs(rule.first - border.width) < 0.01f && rule.second == border.color;
          });
          EXPECT_TRUE(traced) << r << "," << col << " side " << side << " width " << border.width << " colour "
                              << std::hex << border.color;
        }
      }
    }
  }
}

// Takes the cases up to and including tex-article.pdf. The rl-tables.pdf entries come after them,
// among them one that expects no grid and would fail the assertion that there is one.
INSTANTIATE_TEST_SUITE_P(Corpus, TraceRulesTest,
                         ::testing::ValuesIn(std::vector<CorpusCase>(Cases().begin(), Cases().begin() + 6)),
                         [](const auto& info) { return CaseName(info.param); });

TEST(CorpusBackgroundTest, CellFillsLeaveTheLayerCopyButNeverThePage) {
  auto doc = CGridPage::FromCorpus("rl-tables.pdf");
  const size_t pageObjects = doc->page()->GetCount();
  const size_t copyObjects = doc->copy()->GetCount();
  // Drawn before the analysis, as the reference for both comparisons below.
  auto before = gridtest::Draw(doc->page(), doc->page());
  auto analyzer = doc->Analyze(0x80);
  ASSERT_EQ(analyzer->grids.size(), 2u);
  // The three fills behind the cells are gone from the copy.
  EXPECT_EQ(doc->copy()->GetCount(), copyObjects - 3);
  EXPECT_EQ(doc->page()->GetCount(), pageObjects);
  auto after = gridtest::Draw(doc->page(), doc->page());
  // The bitmaps are dereferenced next, so a failed drawing must stop the test here.
  ASSERT_TRUE(before && after);
  // This form of std::equal reads as many bytes from the second buffer as the first one has, so
  // both must be the same size; both are drawn from the same page.
  EXPECT_TRUE(std::equal(before->GetBuffer(), before->GetBuffer() + before->GetBufferSize(),
                         after->GetBuffer()));
  // The copy now draws the page without them.
  auto copyDrawn = gridtest::Draw(doc->page(), doc->copy());
  // Proves that the removed fills were visible ones, so the lower object count of the copy also
  // changes what it draws.
  EXPECT_FALSE(std::equal(before->GetBuffer(), before->GetBuffer() + before->GetBufferSize(),
                          copyDrawn->GetBuffer()));
}

}  // namespace
