// Sheet grids of corpus pages laid out in sheet mode by the real stages
// (output kind 8, and kind 9 with both options off): every word that
// pdftotext finds inside a table's cells lies in the sheet cell or merge
// of that table cell, in order; merged table cells are single merges;
// each ruled table has a table range; the spreadsheet's header fill and
// borders and its rows as python3-openpyxl reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>
#include <tuple>
#include <set>
#include <string>

#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "layout/table/sheet/sheet_grid.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/layout/table/sheet/sheet_fixture.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using sheet_test::CSheetRun;

// Whether sheet cell (r, c) lies in a table range (1-based, inclusive).
bool InTableRange(const CSheetGrid& grid, uint64_t r, uint64_t c) {
  for (const CSheetGridTable& t : grid.tableRanges) {
    if (t.firstRow <= r + 1 && r + 1 <= t.lastRow && t.firstColumn <= c + 1 && c + 1 <= t.lastColumn) return true;
  }
  return false;
}

bool CentreIn(const CPdfiumRect& box, const CPdfiumRect& area) {
  const float x = (box.left + box.right) * 0.5f;
  const float y = (box.bottom + box.top) * 0.5f;
  return area.left <= x && x < area.right && area.bottom <= y && y < area.top;
}

// Every pdftotext word inside the tables' cells is in the area of one
// sheet cell of a table range, and each such cell's words (those of its
// blocks whose centres lie in its area) are pdftotext's words there, in
// order. Answers how many words were checked.
size_t CheckTableWords(const CSheetRun& run, const std::string& file, int page) {
  const CSheetGrid& grid = *run.page.sheetGrid;
  const std::vector<capturetest::TextBox> words =
      capturetest::PdftotextWords(vantrel::testing::CorpusPath(file), page);
  size_t checked = 0;
  std::set<size_t> covered;
  for (uint64_t r = 0; r < grid.rows; ++r) {
    for (uint64_t c = 0; c < grid.columns; ++c) {
      const CSheetCell& cell = grid.cells[r][c];
      if (!InTableRange(grid, r, c) || !(cell.rect.left < cell.rect.right && cell.rect.bottom < cell.rect.top)) {
        continue;
      }
      std::vector<std::string> expected;
      for (size_t i = 0; i < words.size(); ++i) {
        if (!CentreIn(words[i].box, cell.rect)) continue;
        expected.push_back(words[i].text);
        covered.insert(i);
      }
      std::vector<std::string> actual;
      for (const std::wstring& w : sheet_test::WordsInArea(run.page, cell)) actual.push_back(capturetest::Utf8(w));
      EXPECT_EQ(actual, expected) << file << " p" << page + 1 << " sheet cell " << r << "," << c;
      checked += expected.size();
    }
  }
  return checked;
}

// The merge range holding sheet cell (r, c) (0-based); null when none.
const CSheetGridMerge* MergeAt(const CSheetGrid& grid, uint64_t r, uint64_t c) {
  for (const CSheetGridMerge& m : grid.mergeRanges) {
    if (m.firstRow <= r + 1 && r + 1 <= m.lastRow && m.firstColumn <= c + 1 && c + 1 <= m.lastColumn) return &m;
  }
  return nullptr;
}

// The first sheet cell of a table range whose blocks hold a word `text`
// in its area.
bool FindWord(const CSheetRun& run, const std::wstring& text, uint64_t* row, uint64_t* column) {
  const CSheetGrid& grid = *run.page.sheetGrid;
  for (uint64_t r = 0; r < grid.rows; ++r) {
    for (uint64_t c = 0; c < grid.columns; ++c) {
      if (!InTableRange(grid, r, c)) continue;
      for (const std::wstring& w : sheet_test::WordsInArea(run.page, grid.cells[r][c])) {
        if (w == text) {
          *row = r;
          *column = c;
          return true;
        }
      }
    }
  }
  return false;
}

// The distinct cells of sheet row r inside table ranges: cells that are
// no merge's inner cell.
size_t TableCellsInRow(const CSheetGrid& grid, uint64_t r) {
  size_t count = 0;
  for (uint64_t c = 0; c < grid.columns; ++c) {
    if (!InTableRange(grid, r, c)) continue;
    const CSheetGridMerge* m = MergeAt(grid, r, c);
    if (!m || (m->firstRow == r + 1 && m->firstColumn == c + 1)) ++count;
  }
  return count;
}

// What Debian's python3 prints for `script` run over the source file.
std::string Python(const std::string& script, const std::string& source) {
  return vantrel::testing::RunDebianPython(script, {vantrel::testing::CorpusPath(source)}).output;
}

class SheetCorpus : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SheetCorpus, SpreadsheetPageOneHoldsTheSalesTableCellByCell) {
  auto run = CSheetRun::FromCorpus("lo-sheet.pdf", 0, GetParam());
  ASSERT_TRUE(run->loaded);
  const CSheetGrid& grid = *run->page.sheetGrid;
  ASSERT_EQ(grid.tableRanges.size(), 1u);
  // Sales!A1:G26 as openpyxl reads it: 26 rows of 7 cells in the ruled
  // range (row 27 is empty, row 28 the unruled merged total).
  const std::string shape = Python(
      "import openpyxl\n"
      "import sys\n"
      "ws = openpyxl.load_workbook(sys.argv[1])['Sales']\n"
      "print(max(c.row for row in ws.iter_rows() for c in row if c.border.left.style), ws.max_column,"
      " ws['A1'].fill.fgColor.rgb[2:])\n",
      "sources/lo-sheet.xlsx");
  ASSERT_EQ(shape, "26 7 DDEEFF\n");
  const CSheetGridTable& range = grid.tableRanges[0];
  EXPECT_EQ(range.lastRow - range.firstRow + 1, 26u);
  for (uint64_t r = range.firstRow - 1; r < range.lastRow; ++r) EXPECT_EQ(TableCellsInRow(grid, r), 7u) << r;
  EXPECT_GT(CheckTableWords(*run, "lo-sheet.pdf", 0), 26u * 7u - 10u);
  // The header row's fill, and the thin outlines LibreOffice prints at
  // 0.75 in black.
  for (uint64_t c = range.firstColumn - 1; c < range.lastColumn; ++c) {
    EXPECT_EQ(grid.cells[range.firstRow - 1][c].fillColor, 0xFFDDEEFFu) << c;
  }
  size_t sides = 0;
  for (uint64_t r = range.firstRow - 1; r < range.lastRow; ++r) {
    for (uint64_t c = range.firstColumn - 1; c < range.lastColumn; ++c) {
      const CSheetCell& cell = grid.cells[r][c];
      const CGridBorder* borders[] = {&cell.leftBorder, &cell.rightBorder, &cell.topBorder, &cell.bottomBorder};
      for (int side = 0; side < 4; ++side) {
        if (!(cell.borderSides & (1u << side))) continue;
        ++sides;
        EXPECT_TRUE(borders[side]->drawn) << r << "," << c << " side " << side;
        EXPECT_NEAR(borders[side]->width, 0.75f, 0.001f) << r << "," << c << " side " << side;
        EXPECT_EQ(borders[side]->color, 0xFF000000u) << r << "," << c << " side " << side;
      }
    }
  }
  EXPECT_GT(sides, 26u * 7u * 2u);
}

TEST_P(SheetCorpus, SpreadsheetPageTwoKeepsTheFractionsRowsInOrder) {
  auto run = CSheetRun::FromCorpus("lo-sheet.pdf", 1, GetParam());
  ASSERT_TRUE(run->loaded);
  const std::string source = Python(
      "import openpyxl\n"
      "import sys\n"
      "ws = openpyxl.load_workbook(sys.argv[1])['Fractions']\n"
      "print(' '.join(str(r[0].value) for r in ws.iter_rows()))\n",
      "sources/lo-sheet.xlsx");
  ASSERT_EQ(source, "1 2 3 4 5 6 7 8 9 10\n");
  // The first word of each sheet row that holds one, top to bottom.
  const CSheetGrid& grid = *run->page.sheetGrid;
  std::string firsts;
  for (uint64_t r = 0; r < grid.rows; ++r) {
    for (uint64_t c = 0; c < grid.columns; ++c) {
      std::vector<std::wstring> words = sheet_test::WordsInArea(run->page, grid.cells[r][c]);
      if (words.empty()) continue;
      firsts += (firsts.empty() ? "" : " ") + capturetest::Utf8(words[0]);
      break;
    }
  }
  EXPECT_EQ(firsts + "\n", source);
}

TEST_P(SheetCorpus, TheReportsSpannedCellIsOneMerge) {
  auto run = CSheetRun::FromCorpus("lo-report.pdf", 0, GetParam());
  ASSERT_TRUE(run->loaded);
  const CSheetGrid& grid = *run->page.sheetGrid;
  ASSERT_EQ(grid.tableRanges.size(), 1u);
  // python-docx: the last row's first cell spans two grid columns.
  const std::string spans = Python(
      "import docx\n"
      "import sys\n"
      "t = docx.Document(sys.argv[1]).tables[0]\n"
      "print([tc.grid_span for tc in t._tbl.tr_lst[-1].tc_lst], t.rows[-1].cells[0].text.split())\n",
      "sources/lo-report.docx");
  ASSERT_EQ(spans, "[2, 1, 1] ['Quality', '651']\n");
  uint64_t r, c, hr, hc, ur, uc;
  ASSERT_TRUE(FindWord(*run, L"Quality", &r, &c));
  ASSERT_TRUE(FindWord(*run, L"Product", &hr, &hc));
  ASSERT_TRUE(FindWord(*run, L"Units", &ur, &uc));
  const CSheetGridMerge* merge = MergeAt(grid, r, c);
  ASSERT_TRUE(merge);
  // It covers the sheet columns of the first two header cells, and holds
  // both of its words.
  const CSheetGridMerge* units = MergeAt(grid, ur, uc);
  EXPECT_EQ(merge->firstColumn, hc + 1);
  EXPECT_EQ(merge->lastColumn, units ? units->lastColumn : uc + 1);
  const CSheetCell& top = grid.cells[merge->firstRow - 1][merge->firstColumn - 1];
  EXPECT_EQ(sheet_test::WordsInArea(run->page, top), (std::vector<std::wstring>{L"Quality", L"651"}));
  EXPECT_GT(CheckTableWords(*run, "lo-report.pdf", 0), 20u);
}

TEST_P(SheetCorpus, TheSummaryRowOfTheTablesIsOneMergeAndEachRuledTableHasARange) {
  auto run = CSheetRun::FromCorpus("rl-tables.pdf", 0, GetParam());
  ASSERT_TRUE(run->loaded);
  const CSheetGrid& grid = *run->page.sheetGrid;
  // The 10 x 6 table and the spanned 3 x 4 one; the rules-only and the
  // unruled tables have no grid.
  EXPECT_EQ(grid.tableRanges.size(), 2u);
  uint64_t r, c, fr, fc, qr, qc;
  ASSERT_TRUE(FindWord(*run, L"Summary", &r, &c));
  ASSERT_TRUE(FindWord(*run, L"Region", &fr, &fc));
  ASSERT_TRUE(FindWord(*run, L"Q4", &qr, &qc));
  const CSheetGridMerge* merge = MergeAt(grid, r, c);
  ASSERT_TRUE(merge);
  size_t holding = 0;
  for (const CSheetGridMerge& m : grid.mergeRanges) {
    if (m.firstRow <= r + 1 && r + 1 <= m.lastRow) ++holding;
  }
  EXPECT_EQ(merge->firstRow, merge->lastRow);
  EXPECT_EQ(merge->firstColumn, fc + 1);
  const CSheetGridMerge* q4 = MergeAt(grid, qr, qc);
  EXPECT_EQ(merge->lastColumn, q4 ? q4->lastColumn : qc + 1);
  // The "merged" total beside it is a cell of one table column: no merge.
  EXPECT_EQ(holding, 1u);
  // The page's merges are the source's two spans: the summary and the
  // 2 x 2 cell, though the two ruled tables' columns cut each other.
  EXPECT_EQ(grid.mergeRanges.size(), 2u);
  uint64_t sr, sc;
  ASSERT_TRUE(FindWord(*run, L"2x2", &sr, &sc));
  const CSheetGridMerge* span = MergeAt(grid, sr, sc);
  ASSERT_TRUE(span);
  EXPECT_EQ(span->lastRow - span->firstRow, 1u);
  // Each table column is one sheet column: its header and its values.
  for (const auto& [head, value] : std::vector<std::pair<std::wstring, std::wstring>>{
           {L"Q1", L"65,629"}, {L"Q3", L"90,764"}, {L"Total", L"$276,886.00"}, {L"C", L"x"}, {L"D", L"y"}}) {
    uint64_t hr, hc, vr, vc;
    ASSERT_TRUE(FindWord(*run, head, &hr, &hc)) << capturetest::Utf8(head);
    ASSERT_TRUE(FindWord(*run, value, &vr, &vc)) << capturetest::Utf8(value);
    EXPECT_EQ(hc, vc) << capturetest::Utf8(head);
    EXPECT_FALSE(MergeAt(grid, vr, vc)) << capturetest::Utf8(value);
  }
  EXPECT_GT(CheckTableWords(*run, "rl-tables.pdf", 0), 60u);
}

// The sheet cell (anywhere on the grid) holding a word `text` in its
// area, and that word's block.
bool FindAnyWord(const CSheetRun& run, const std::wstring& text, uint64_t* row, uint64_t* column,
                 const CTextLine** block = nullptr) {
  const CSheetGrid& grid = *run.page.sheetGrid;
  for (uint64_t r = 0; r < grid.rows; ++r) {
    for (uint64_t c = 0; c < grid.columns; ++c) {
      for (const CTextLine* line : grid.cells[r][c].blocks) {
        for (const auto& word : line->words) {
          if (!word || word->text != text) continue;
          *row = r;
          *column = c;
          if (block) *block = line;
          return true;
        }
      }
    }
  }
  return false;
}

TEST_P(SheetCorpus, TheArticlesRulesOnlyTableStandsInColumnsAndItsNeighbourLinesStayWhole) {
  auto run = CSheetRun::FromCorpus("tex-article.pdf", 0, GetParam());
  ASSERT_TRUE(run->loaded);
  // Running text of the other column beside the table and below it leaves
  // no gap of its own between the table's columns; each column is still
  // a sheet column of its own, the values under their headers.
  std::map<std::wstring, std::pair<uint64_t, uint64_t>> at;
  for (const wchar_t* word : {L"Method", L"Precision", L"Recall", L"Baseline", L"0.81", L"0.77", L"0.94", L"0.92"}) {
    uint64_t r = 0, c = 0;
    ASSERT_TRUE(FindAnyWord(*run, word, &r, &c)) << capturetest::Utf8(word);
    at[word] = {r, c};
  }
  EXPECT_LT(at[L"Method"].second, at[L"Precision"].second);
  EXPECT_LT(at[L"Precision"].second, at[L"Recall"].second);
  EXPECT_EQ(at[L"Method"].second, at[L"Baseline"].second);
  for (const wchar_t* value : {L"0.81", L"0.94"}) EXPECT_EQ(at[value].second, at[L"Precision"].second);
  for (const wchar_t* value : {L"0.77", L"0.92"}) EXPECT_EQ(at[value].second, at[L"Recall"].second);
  EXPECT_EQ(at[L"Precision"].first, at[L"Recall"].first);
  EXPECT_EQ(at[L"0.81"].first, at[L"0.77"].first);
  // The lines of running text beside the table are one block each.
  for (const auto& [first, last] : std::vector<std::pair<std::wstring, std::wstring>>{
           {L"describe", L"lines"}, {L"paragraphs,", L"unruled"}}) {
    uint64_t r = 0, c = 0;
    const CTextLine* block = nullptr;
    ASSERT_TRUE(FindAnyWord(*run, first, &r, &c, &block)) << capturetest::Utf8(first);
    const bool whole = std::any_of(block->words.begin(), block->words.end(),
                                   [&](const auto& word) { return word && word->text == last; });
    EXPECT_TRUE(whole) << sheet_test::CellText(run->page.sheetGrid->cells[r][c]);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SheetCorpus, ::testing::Values(8u, 9u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                           return info.param == 8 ? std::string("Xlsx") : std::string("Excel97");
                         });

}  // namespace

namespace {

// A ruled 3 x 3 table with a merged top-left pair, a word per cell and a
// title above it, on a 400 x 300 page as displayed; the twin draws the
// same display on a 300 x 400 page turned by /Rotate 90.
std::string TablePage(bool turned) {
  std::string content = "0.5 w\n";
  const float xs[] = {50, 150, 250, 350};
  const float ys[] = {50, 100, 150, 200};
  for (float y : ys) content += "50 " + std::to_string(y) + " m 350 " + std::to_string(y) + " l S\n";
  for (float x : xs) {
    const bool inner = x == 150;
    content += std::to_string(x) + " 50 m " + std::to_string(x) + " " + (inner ? "150" : "200") + " l S\n";
  }
  auto text = [&](float x, float y, const std::string& s) {
    content += "BT /F1 10 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + s + ") Tj ET\n";
  };
  text(60, 170, "merged");
  text(260, 170, "c2");
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) text(xs[c] + 10, ys[1 - r] + 20, "r" + std::to_string(r) + "c" + std::to_string(c));
  }
  text(50, 250, "Title");
  const std::string resources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
  if (!turned) return layout_test::OnePagePdf(content, resources, "/MediaBox [0 0 400 300]");
  return layout_test::OnePagePdf("q 0 1 -1 0 300 0 cm\n" + content + "Q\n", resources,
                                 "/MediaBox [0 0 300 400] /Rotate 90");
}

TEST(SheetTwins, ATableDrawnTurnedUnderRotateGivesTheSameGrid) {
  auto upright = CSheetRun::FromBytes(TablePage(false), 0);
  auto turned = CSheetRun::FromBytes(TablePage(true), 0);
  ASSERT_TRUE(upright->loaded && turned->loaded);
  ASSERT_EQ(upright->page.tables.size(), 1u);
  ASSERT_EQ(turned->page.tables.size(), 1u);
  const CSheetGrid& a = *upright->page.sheetGrid;
  const CSheetGrid& b = *turned->page.sheetGrid;
  ASSERT_EQ(a.rows, b.rows);
  ASSERT_EQ(a.columns, b.columns);
  for (size_t i = 0; i < a.rows; ++i) EXPECT_NEAR(a.rowHeights[i], b.rowHeights[i], 0.6f) << "row " << i;
  for (size_t i = 0; i < a.columns; ++i) EXPECT_NEAR(a.columnWidths[i], b.columnWidths[i], 0.6f) << "column " << i;
  auto merges = [](const CSheetGrid& g) {
    std::vector<std::tuple<uint64_t, uint64_t, uint64_t, uint64_t>> out;
    for (const auto& m : g.mergeRanges) out.emplace_back(m.firstRow, m.firstColumn, m.lastRow, m.lastColumn);
    return out;
  };
  EXPECT_EQ(merges(a), merges(b));
  EXPECT_FALSE(merges(a).empty());
  ASSERT_EQ(a.tableRanges.size(), 1u);
  ASSERT_EQ(b.tableRanges.size(), 1u);
  EXPECT_EQ(std::make_tuple(a.tableRanges[0].firstColumn, a.tableRanges[0].firstRow, a.tableRanges[0].lastColumn,
                            a.tableRanges[0].lastRow),
            std::make_tuple(b.tableRanges[0].firstColumn, b.tableRanges[0].firstRow, b.tableRanges[0].lastColumn,
                            b.tableRanges[0].lastRow));
  size_t texts = 0;
  for (size_t r = 0; r < a.rows; ++r) {
    for (size_t c = 0; c < a.columns; ++c) {
      EXPECT_EQ(sheet_test::CellText(a.cells[r][c]), sheet_test::CellText(b.cells[r][c])) << r << "," << c;
      EXPECT_EQ(a.cells[r][c].borderSides, b.cells[r][c].borderSides) << r << "," << c;
      if (!a.cells[r][c].blocks.empty()) ++texts;
    }
  }
  EXPECT_GE(texts, 8u);
}

}  // namespace
