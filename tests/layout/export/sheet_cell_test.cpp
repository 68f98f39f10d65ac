// Sheet rows and cells: spans and heights, rich-text runs and the spaces
// between lines, table regions, numeric values with their formats, styles
// with borders, and the small run writers.

#include <gtest/gtest.h>

#include "layout/export/sheet_cell_exporter.h"
#include "layout/export/sheet_row_exporter.h"
#include "layout/export/sheet_targets.h"
#include "layout/export/cell_run_writer.h"
#include "layout/table/sheet/sheet_grid.h"
#include "tests/layout/export/export_fixture.h"
#include "tests/support/call_log.h"
#include "tests/support/recording_workbook.h"

namespace {

using export_test::CallLog;
using export_test::DeviceBox;
using export_test::MakeWord;
using export_test::TestPage;

// One grid row of cells over a page, written through a recording row.
struct RowRun {
  // The members build on each other in declaration order: workbook is created from log, so log has
  // to stay above it. The page gets the same grid object that the tests go on editing through grid
  // and Cell().
  TestPage page;
  std::shared_ptr<CSheetGrid> grid = std::make_shared<CSheetGrid>();
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<IWorkbookTarget> workbook =
      export_test::MakeRecordingWorkbook(export_test::WorkbookUnits::kSpreadsheetMl, log);
  // Owns the lines. The cells' block lists hold bare pointers to them, so this vector must live
  // until the export is done. Holding them by unique_ptr keeps each address fixed while the vector
  // grows.
  std::vector<std::unique_ptr<CTextLine>> lines;

  explicit RowRun(size_t cells) {
    grid->rows = 1;
    grid->columns = cells;
    grid->rowHeights = {18.0f};
    grid->rowBlockCounts = {2};
    grid->cells.resize(1);
    grid->cells[0].resize(cells);
    for (size_t c = 0; c < cells; ++c) {
      // Cells stand side by side, 100 wide: cell 1 covers x 100 to 200, and every cell covers y
      // 100 to 140. The device boxes in the tests are chosen against these numbers.
      grid->cells[0][c].rect = CPdfiumRect::FromLRBT(100.0f * c, 100.0f * (c + 1), 100, 140);
    }
    page.Page().sheetGrid = grid;
  }
  CSheetCell& Cell(size_t column = 0) { return grid->cells[0][column]; }
  // A line of words (text, device box) added to a cell.
  CTextLine* AddLine(size_t column, const std::vector<std::pair<std::wstring, DeviceBox>>& words) {
    auto line = std::make_unique<CTextLine>();
    bool first = true;
    for (const auto& [text, box] : words) {
      line->words.push_back(MakeWord(page, text, box, L"Arial", 10));
      if (first) {
        // The first word sets the rectangle and later words widen it, so the default rectangle
        // never takes part in the union. Words at x 80 to 98 and 150 to 190 give a line from 80 to
        // 190. Without words the line keeps its default rectangle.
        line->rect = line->words.back()->rect;
      } else {
        line->rect.Union(line->words.back()->rect);
      }
      first = false;
    }
    // The cell gets the address before ownership moves into lines. Moving a unique_ptr leaves the
    // line where it is, so this pointer and the returned one stay valid.
    Cell(column).blocks.push_back(line.get());
    lines.push_back(std::move(line));
    return lines.back().get();
  }
  // Drives the row exporter directly, without a sheet exporter around it. Cells, lines and borders
  // must be set up before this call. The log is not cleared here, so a second export would append
  // to the first one's calls.
  void Export(uint8_t extraHeight = 0) {
    auto writer = workbook->NewSheet()->OpenRow(0);
    CSheetRowExporter row(writer->CreateRow(), &page.Page());
    // The registry comes from the recording workbook, which is how the RegisterStyle calls read by
    // LastStyle() reach the log.
    row.styleTable = workbook->GetStyleRegistry();
    row.extraHeight = extraHeight;
    row.ExportRow(0, grid->cells[0]);
  }
  // Calls on the cells, in order.
  std::vector<std::string> CellCalls(const std::set<std::string>& names) const {
    std::vector<std::string> calls;
    for (const auto& call : log->Calls()) {
      // Filtering by interface as well as by name keeps row, sheet and style calls out of the
      // result, even when they share a method name with a cell or a run.
      if ((call.interface == "ISheetCell" || call.interface == "ITextRun") && names.count(call.call)) {
        calls.push_back(call.Text());
      }
    }
    return calls;
  }
  // Needs at least one registered style, so call it after Export(); back() on an empty list is
  // undefined. With several cells it gives the style registered last, which need not be the one of
  // cell 0.
  std::string LastStyle() const { return log->Find("RegisterStyle").back().args[0]; }
};

// The span counts columns from 1 and covers all 300, while cell creation stops at 256. Positions
// count from 0, so the last cell written is column 255.
TEST(SheetCells, RowSpansHeightAndTheFirst256Columns) {
  RowRun run(300);
  run.Export(1);
  EXPECT_EQ(run.log->Find("SetSpans").front().Text(), "SetSpans(1,300)");
  EXPECT_EQ(run.log->Find("SetHeight").front().Text(), "SetHeight(30)");  // 18 + 6 x 2
  EXPECT_EQ(run.log->Find("CreateCell").size(), 256u);
  EXPECT_EQ(run.log->Find("SetPosition").back().Text(), "SetPosition(0,255)");
}

TEST(SheetCells, WordsAreRunsAndLinesOfOneRowAreJoinedBySpaces) {
  // The expected spaces do not simply grow with the gap: lines that touch (gap 0) get one space
  // and a gap of 12 gets two, but a gap of 4 and an overlap of 2 get none.
  struct Case {
    float gap;  // from the first line's end to the second line's start
    std::vector<std::string> texts;
  } cases[] = {
      {0.0f, {"SetText(\"Total\")", "SetText(\" \")", "SetText(\"42\")"}},
      {12.0f, {"SetText(\"Total\")", "SetText(\"  \")", "SetText(\"42\")"}},
      {4.0f, {"SetText(\"Total\")", "SetText(\"42\")"}},
      {-2.0f, {"SetText(\"Total\")", "SetText(\"42\")"}},
  };
  for (const Case& c : cases) {
    RowRun run(1);
    run.AddLine(0, {{L"Total", {10, 110, 40, 120}}});
    // The second line sits 1 lower than the first (111 against 110) and still has to count as the
    // same row of text.
    run.AddLine(0, {{L"42", {40 + c.gap, 111, 60 + c.gap, 121}}});
    run.Export();
    EXPECT_EQ(run.CellCalls({"SetText"}), c.texts) << c.gap;
  }
  // A line lower down breaks the text.
  RowRun broken(1);
  broken.AddLine(0, {{L"Total", {10, 110, 40, 120}}});
  // This line starts at y 125, below the first line's end at 120, so a line break is expected in
  // place of spaces.
  broken.AddLine(0, {{L"42", {10, 125, 30, 135}}});
  broken.Export();
  EXPECT_EQ(broken.CellCalls({"SetText"}),
            (std::vector<std::string>{"SetText(\"Total\")", "SetText(\"\\n\")", "SetText(\"42\")"}));
  // The line break has to switch on wrapping in the cell's style as well.
  EXPECT_NE(broken.LastStyle().find("\"wrap\":1"), std::string::npos);
}

TEST(SheetCells, NumbersBecomeNumericCellsWithTheirFormat) {
  // The number is the value to store and the format restores its look. Grouping commas and the
  // currency sign leave the number, fractions are divided out (-12/5 gives -2.4, 1 1/4 gives 1.25)
  // and 12% becomes 0.12. In 1.50E-07 the final zero leaves the number, but the format still has
  // two decimals.
  struct Case {
    std::wstring text;
    std::string number;
    std::wstring format;
  } cases[] = {
      {L"1,234.50  ", "SetNumber(\"1234.50\")", L"#,##0.00_ "},
      {L"\u00A51,000", "SetNumber(\"1000\")", L"\"\u00A5\"#,##0;\"\u00A5\"\\-#,##0"},
      {L"3/4", "SetNumber(\"0.75\")", L"# ?/?"},
      {L"-12/5", "SetNumber(\"-2.4\")", L"# ?/?"},
      {L"1 1/4", "SetNumber(\"1.25\")", L"# ?/?"},
      {L"1.5E+10", "SetNumber(\"1.5E+10\")", L"0.0E+00"},
      {L"1.50E-07", "SetNumber(\"1.5E-07\")", L"0.00E+00"},
      {L"12%", "SetNumber(\"0.12\")", L"0%"},
  };
  for (const Case& c : cases) {
    RowRun run(1);
    run.AddLine(0, {{c.text, {10, 110, 60, 120}}});
    run.Export();
    // Comparing the whole list also proves that the number is set exactly once. The check is
    // fatal, so a case that stayed text stops here before its style is examined.
    ASSERT_EQ(run.CellCalls({"SetNumber"}), std::vector<std::string>{c.number});
    // Number and text exclude each other: a numeric cell never reaches FinishText, and the text
    // cases below expect it exactly once.
    EXPECT_TRUE(run.CellCalls({"FinishText"}).empty());
    const std::string style = run.LastStyle();
    EXPECT_NE(style.find("\"font\":1"), std::string::npos) << style;
    // The format is turned into JSON the same way as the recorded style, because formats such as
    // the yen one contain quotes and backslashes that appear escaped there.
    EXPECT_NE(style.find("\"format\":" + export_test::JsonString(std::wstring_view(c.format))), std::string::npos)
        << style;
  }
  // Dates and words stay text.
  for (const wchar_t* text : {L"2024-01-05", L"12 %", L"Sales"}) {
    // The space in "12 %" is what makes it text; "12%" above is a number.
    RowRun run(1);
    run.AddLine(0, {{text, {10, 110, 60, 120}}});
    run.Export();
    EXPECT_TRUE(run.CellCalls({"SetNumber"}).empty());
    EXPECT_EQ(run.CellCalls({"FinishText"}).size(), 1u);
    EXPECT_NE(run.LastStyle().find("\"format\":\"\""), std::string::npos);
  }
}

}  // namespace

namespace {

TEST(SheetCells, TableRegionsKeepTheWordsInTheCellAndAlignByThem) {
  RowRun run(2);
  run.grid->tableRanges.push_back({1, 1, 2, 1});
  // The two widths lie on either side of a limit: 2.5 is expected as border style 12 and 2.49 as
  // style 13. The colours are compared as decimal numbers, so 0xFF112233 appears as 4279312947 and
  // 0xFF000000 as 4278190080.
  run.Cell(0).leftBorder = {1, 0, 2.5f, 0xFF112233};
  run.Cell(0).rightBorder = {1, 0, 2.49f, 0xFF000000};
  // Device boxes: cell 0 spans x 0..100, y 100..140; a word centred at the
  // right, a word outside the cell.
  run.AddLine(0, {{L"right", {80, 115, 98, 125}}, {L"outside", {150, 115, 190, 125}}});
  run.Export();
  // The next word lies outside the cell and is dropped, and so are the
  // spaces that stood for the gap to it.
  EXPECT_EQ(run.CellCalls({"SetText"}).front(), "SetText(\"right\")");
  EXPECT_EQ(run.CellCalls({"SetText"}).size(), 1u);
  // Cell 0 is exported first, so its style is the first one registered; LastStyle() could return
  // that of cell 1.
  const std::string style = run.log->Find("RegisterStyle").front().args[0];
  EXPECT_NE(style.find("\"horizontal\":5"), std::string::npos) << style;
  EXPECT_NE(style.find("\"vertical\":3"), std::string::npos) << style;
  EXPECT_NE(style.find("\"wrap\":1"), std::string::npos) << style;
  EXPECT_NE(style.find("{\"present\":1,\"style\":12,\"color\":4279312947}"), std::string::npos) << style;
  EXPECT_NE(style.find("{\"present\":1,\"style\":13,\"color\":4278190080}"), std::string::npos) << style;
}

TEST(SheetCells, ATableCellKeepsTheSpacesBetweenItsOwnWordsOnly) {
  RowRun run(2);
  // The table range is what ties words to their cell. In the next test a word far outside its cell
  // is still written, because that grid has no range.
  run.grid->tableRanges.push_back({1, 1, 2, 1});
  // Two words in cell 0 (x 0..100) with a gap of 12, then one of cell 1.
  run.AddLine(0, {{L"Unit", {10, 115, 30, 125}}, {L"price", {42, 115, 70, 125}}, {L"Share", {110, 115, 140, 125}}});
  run.Export();
  const auto texts = run.CellCalls({"SetText"});
  // Fatal, because both entries are indexed below.
  ASSERT_EQ(texts.size(), 2u);
  // rfind with position 0 tests for a prefix: at least one space must follow "Unit", but their
  // number is left open. "price" must end without spaces, since the next word, starting at x 110,
  // belongs to cell 1.
  EXPECT_EQ(texts[0].rfind("SetText(\"Unit ", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1], "SetText(\"price\")");
}

TEST(SheetCells, GapsForWholeRowsAndListsThatDoNotMatchTheLines) {
  RowRun run(1);
  run.AddLine(0, {{L"a", {10, 110, 20, 120}}});
  run.AddLine(0, {{L"b", {200, 110, 210, 120}}});
  // One entry per line. The 24 before "b" gives four spaces, 6 units each, although the boxes
  // themselves are 180 apart: a matching list takes the place of the measured distance.
  run.Cell().gaps = {12.0f, 24.0f};
  run.Export();
  // The first gap is the text's indentation and writes no spaces.
  EXPECT_EQ(run.CellCalls({"SetText"}),
            (std::vector<std::string>{"SetText(\"a\")", "SetText(\"    \")", "SetText(\"b\")"}));
  // A gap list of another length is ignored: the lines are written as
  // without gaps.
  RowRun mismatched(1);
  mismatched.AddLine(0, {{L"a", {10, 110, 20, 120}}});
  mismatched.AddLine(0, {{L"b", {20, 110, 30, 120}}});
  // One entry for two lines. The exporter falls back to the boxes, which touch at x 20, and a gap
  // of 0 gives the single space seen in the earlier test.
  mismatched.Cell().gaps = {12.0f};
  mismatched.Export();
  EXPECT_EQ(mismatched.CellCalls({"SetText"}),
            (std::vector<std::string>{"SetText(\"a\")", "SetText(\" \")", "SetText(\"b\")"}));
}

TEST(SheetCells, CellRunsAndSpaces) {
  TestPage page;
  auto log = std::make_shared<CallLog>();
  auto workbook = export_test::MakeRecordingWorkbook(export_test::WorkbookUnits::kSpreadsheetMl, log);
  auto cell = workbook->NewSheet()->OpenRow(0)->CreateRow()->CreateCell();
  auto word = MakeWord(page, L"bold", {10, 10, 40, 20}, L"Arial", 10.5f,
                       kTextStyleBold | kTextStyleItalic | kTextStyleUnderline);
  // Drops the calls made while the cell was set up, so the comparison below starts at the first
  // run.
  log->Clear();
  // The two spaces are appended to the word's own text, giving "bold  " in one run, not a run of
  // their own.
  CCellRunWriter(cell->NewRun()).WriteWordToRun(word.get(), 2);
  // A count of 0 still writes one space. Runs made of spaces set no font and are not committed, as
  // the expected list shows.
  CCellRunWriter(cell->NewRun()).AddSpaces(0);
  CCellRunWriter(cell->NewRun()).AddSpaces(3);
  EXPECT_EQ(log->Texts({"SetFontName", "SetColor", "SetBold", "SetItalic", "SetUnderline", "SetFontSize", "SetText",
                        "Commit"}),
            (std::vector<std::string>{"SetFontName(\"Arial\")", "SetColor([0,0,0])", "SetBold(1)", "SetItalic(1)",
                                      "SetUnderline(13)", "SetFontSize(10.5)", "SetText(\"bold  \")", "Commit()",
                                      "SetText(\" \")", "SetText(\"   \")"}));
}

}  // namespace
