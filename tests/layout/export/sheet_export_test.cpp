// The sheet side on the recording workbook: sheets in modes 0 and 1, rows,
// cells with runs, values and styles, anchored pictures, shapes and text
// boxes.

#include <gtest/gtest.h>

#include "layout/export/sheet_exporter.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/export/sheet_row_exporter.h"
#include "layout/export/sheet_targets.h"
#include "layout/export/sheet_text_box_export_job.h"
#include "layout/table/sheet/sheet_grid.h"
#include "tests/layout/export/export_fixture.h"
#include "tests/platform/image/pil_reader.h"
#include "tests/support/recording_workbook.h"
#include "tests/support/test_paths.h"

namespace {

using export_test::CallLog;
using export_test::DeviceBox;
using export_test::MakeWord;
using export_test::TestPage;

// A grid of rows x columns cells, 20 points high and 50 wide, with cell
// rectangles from the page's upper left corner.
std::shared_ptr<CSheetGrid> MakeSheetGrid(uint64_t rows, uint64_t columns, std::vector<float> widths = {}) {
  // A given width list is taken as it is, even when its length differs from the column count;
  // tests use this to build grids that do not match. An empty list means 50 for each column, and
  // with 0 columns it stays empty.
  auto grid = std::make_shared<CSheetGrid>();
  grid->rows = rows;
  grid->columns = columns;
  grid->columnWidths = widths.empty() ? std::vector<float>(columns, 50.0f) : widths;
  grid->rowHeights.assign(rows, 20.0f);
  grid->rowBlockCounts.assign(rows, 0);
  grid->cells.resize(rows);
  for (uint64_t r = 0; r < rows; ++r) {
    grid->cells[r].resize(columns);
    for (uint64_t c = 0; c < columns; ++c) {
      // Row 1, column 1 covers x 50 to 100 and y 20 to 40. These rectangles use the fixed 50,
      // whatever widths were passed in.
      grid->cells[r][c].rect = CPdfiumRect::FromLRBT(50.0f * c, 50.0f * (c + 1), 20.0f * r, 20.0f * (r + 1));
    }
  }
  return grid;
}

struct SheetRun {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<IWorkbookTarget> workbook;
  std::shared_ptr<CSheetExporter> exporter;
  // The mode goes straight to the exporter: 0 in the tests that write column widths with the page,
  // 1 where pages continue on one sheet. The units choose the kind of workbook that is imitated.
  explicit SheetRun(uint32_t mode, export_test::WorkbookUnits units = export_test::WorkbookUnits::kSpreadsheetMl) {
    workbook = export_test::MakeRecordingWorkbook(units, log);
    exporter = std::make_shared<CSheetExporter>(mode);
    exporter->SetWorkbook(workbook);
  }
  std::vector<std::string> SheetCalls() const {
    std::vector<std::string> calls;
    for (const auto& call : log->Calls()) {
      // Keeps workbook and sheet calls in the order they were made, so tests can compare the whole
      // sequence and would notice an extra call.
      if (call.interface == "ISheetWriter" || call.interface == "IWorkbookTarget") calls.push_back(call.Text());
    }
    return calls;
  }
};

TEST(SheetExporter, ModeZeroWritesTheColumnWidthsThatMatchTheColumns) {
  struct Case {
    std::vector<float> widths;
    std::vector<std::string> calls;
  } cases[] = {
      {{20.0f, 45.5f, 30.0f},
       {"NewSheet()", "Begin(1,0)", "SetColumnWidth(0,20)", "SetColumnWidth(1,45.5)", "SetColumnWidth(2,30)"}},
      {{20.0f, 45.5f}, {"NewSheet()", "Begin(1,0)"}},
  };
  for (const Case& c : cases) {
    TestPage page;
    // With 0 rows no row calls mix into the sequence. Two widths for three columns must write no
    // width at all, not the first two.
    page.Page().sheetGrid = MakeSheetGrid(0, 3, c.widths);
    SheetRun run(0);
    EXPECT_TRUE(run.exporter->ExportPage(&page.Page()));
    std::vector<std::string> expected = c.calls;
    expected.push_back("EndPage()");
    EXPECT_EQ(run.SheetCalls(), expected);
  }
  SheetRun noWorkbook(0);
  // Without a workbook ExportPage has to return false, even for a page that has no grid.
  noWorkbook.exporter->SetWorkbook(nullptr);
  TestPage page;
  EXPECT_FALSE(noWorkbook.exporter->ExportPage(&page.Page()));
}

TEST(SheetExporter, ModeOneMergesColumnWidthsAcrossPages) {
  // Widths merge to the larger value per column: {20, 40} and {25, 35, 50} keep {25, 40, 50}. A
  // single kept column is replaced instead: {10} followed by {8, 9} keeps {8, 9}, not {10, 9}.
  struct Case {
    std::vector<std::vector<float>> pages;
    std::vector<float> kept;
  } cases[] = {
      {{{20, 40}, {25, 35, 50}}, {25, 40, 50}},
      {{{10}, {8, 9}}, {8, 9}},
      {{{}, {31, 12}}, {31, 12}},
  };
  for (const Case& c : cases) {
    SheetRun run(1);
    std::vector<std::unique_ptr<TestPage>> pages;
    for (const auto& widths : c.pages) {
      pages.push_back(std::make_unique<TestPage>());
      pages.back()->Page().sheetGrid = MakeSheetGrid(0, widths.size(), widths);
      run.exporter->ExportPage(&pages.back()->Page());
    }
    EXPECT_EQ(run.exporter->GetKeptColumnWidths(), c.kept);
    // In mode 1 the pages only collect widths. They reach the sheet when WriteColumnWidths() is
    // called, which belongs after the last page.
    EXPECT_TRUE(run.log->Find("SetColumnWidth").empty());
    run.exporter->WriteColumnWidths();
    EXPECT_EQ(run.log->Find("SetColumnWidth").size(), c.kept.size());
  }
}

TEST(SheetExporter, ModeOneContinuesRowsMergesAndAnchorsBelowThePreviousPage) {
  SheetRun run(1);
  TestPage first, second;
  first.Page().sheetGrid = MakeSheetGrid(12, 2);
  auto grid = MakeSheetGrid(3, 2);
  // Merge rows and columns count from 1. Behind the 12 rows of the first page, rows 1 to 2 become
  // 13 to 14 while the columns stay 1 to 2.
  grid->mergeRanges.push_back({1, 1, 2, 2});
  CTextLine line;
  line.rect = second.PageRect({10, 10, 40, 20});
  grid->textBoxAnchors.push_back({1, 0, &line, 0, 0});
  second.Page().sheetGrid = grid;
  run.exporter->ExportPage(&first.Page());
  run.exporter->ExportPage(&second.Page());
  EXPECT_EQ(run.log->Find("Merge").back().Text(), "Merge(13,1,14,2)");
  const auto rows = run.log->Find("OpenRow");
  // 12 rows from the first page and 3 from the second. Rows opened count from 0, so index 12 is
  // the second page's first row.
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[12].Text(), "OpenRow(12)");
  // The exporter writes the shifted row, 1 + 12, back into the page's own grid, so a grid exported
  // in mode 1 is no longer as it was built.
  EXPECT_EQ(grid->textBoxAnchors[0].row, 13u);
  EXPECT_EQ(run.log->Find("SetAnchor", "ISheetTextBoxTarget").front().args[0], "13");
  EXPECT_EQ(run.log->Find("NewSheet").size(), 1u);
  // After a page the offset is the total of rows written, 12 + 3, and so the place where a further
  // page would start.
  EXPECT_EQ(run.exporter->GetRowOffset(), 15);
}

TEST(SheetExporter, GridWithoutRowsOnlyBeginsAndEnds) {
  TestPage page;
  page.Page().sheetGrid = MakeSheetGrid(0, 2);
  SheetRun run(0);
  run.exporter->ExportPage(&page.Page());
  EXPECT_EQ(run.SheetCalls(), (std::vector<std::string>{"NewSheet()", "Begin(1,0)", "SetColumnWidth(0,50)",
                                                        "SetColumnWidth(1,50)", "EndPage()"}));
  // A page without any sheet grid is an empty grid.
  TestPage bare;
  // Mode 1 shows in the arguments of Begin, which are (0,1) here and (1,0) in mode 0.
  SheetRun empty(1);
  empty.exporter->ExportPage(&bare.Page());
  EXPECT_EQ(empty.SheetCalls(), (std::vector<std::string>{"NewSheet()", "Begin(0,1)", "EndPage()"}));
}

TEST(SheetExporter, RowsAreFlushedAtMultiplesOf32AndAtTheEnd) {
  TestPage page;
  page.Page().sheetGrid = MakeSheetGrid(40, 1);
  SheetRun run(0);
  run.exporter->ExportPage(&page.Page());
  std::vector<uint64_t> flushedAfter;
  uint64_t row = 0;
  for (const auto& call : run.log->Calls()) {
    // Remembers the row opened last, so each Flush is noted with the row it followed. Of 40 rows,
    // the 32nd is row 31 and the last is row 39.
    if (call.call == "OpenRow") row = std::stoull(call.args[0]);
    if (call.call == "Flush") flushedAfter.push_back(row);
  }
  EXPECT_EQ(flushedAfter, (std::vector<uint64_t>{31, 39}));
  EXPECT_EQ(run.log->Find("EndRows").size(), 1u);
}

TEST(SheetExporter, AnchoredObjectsAreNumberedInStackingOrderThenTextBoxes) {
  TestPage page(612, 792, "", "1 0 0 rg 10 10 20 20 re f 0 0 1 rg 40 40 20 20 re f");
  auto paths = export_test::AddPathElements(page);
  // The order numbers run against the drawing order: the red square is painted first but has 9,
  // the blue one has 4, so blue must be written first.
  paths[0]->orderNumber = 9;
  paths[1]->orderNumber = 4;
  auto grid = MakeSheetGrid(2, 2);
  // The anchor holds a bare pointer, so paths must outlive the export. The offsets 1 and 2 come
  // out as SetAnchor(0,0,25400,12700): the second one is written first.
  grid->drawingAnchors.push_back({0, 0, paths[0].get(), 1.0f, 2.0f});
  grid->drawingAnchors.push_back({1, 1, paths[1].get(), 0, 0});
  CTextWord word;
  grid->drawingAnchors.push_back({1, 0, &word, 0, 0});  // neither picture nor drawing
  CTextLine line;
  std::vector<std::unique_ptr<CTextWord>> words;
  grid->textBoxAnchors.push_back({0, 1, &line, 0, 0});
  page.Page().sheetGrid = grid;
  SheetRun run(0);
  run.exporter->ExportPage(&page.Page());
  // Names follow the order of writing, and the text box carries on the same count. The word
  // anchored above takes no number, otherwise the box would be 4.
  EXPECT_EQ(run.log->Texts({"SetName"}),
            (std::vector<std::string>{"SetName(\"path1\")", "SetName(\"path2\")", "SetName(\"TextBox 3\")"}));
  // The lower order number first: the blue square.
  const auto colours = run.log->Find("SetFillColor", "ISheetShapeTarget");
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0].Text(), "SetFillColor([0,0,255])");
  // Anchor offsets in drawing units (12700 per point).
  EXPECT_EQ(run.log->Find("SetAnchor", "ISheetShapeTarget")[1].Text(), "SetAnchor(0,0,25400,12700)");
}

// The text box and the cell runs of words.
TEST(SheetTextBoxes, WordsBecomeRunsWithTheSpacesThatFitTheirGaps) {
  TestPage page;
  CTextLine line;
  line.rect = page.PageRect({100, 100, 300, 111});
  // Gaps are given in widths of a comma in the same font and size, so the expected number of
  // spaces does not depend on the font's actual measure.
  const float comma = export_test::PinnedTextWidth(L",", L"Arial", false, false, 10.5f);
  line.words.push_back(MakeWord(page, L"one", {100, 100, 130, 111}, L"Arial", 10.5f,
                                kTextStyleBold | kTextStyleItalic | kTextStyleUnderline));
  // A gap of 3.5 commas has to give three spaces, so the part left over is dropped. They are
  // attached to the word before the gap, here "one".
  line.words.push_back(MakeWord(page, L"two", {130 + 3.5f * comma, 100, 160, 111}, L"Arial", 10.5f));
  line.words.push_back(MakeWord(page, L"three", {160 + comma, 100, 200, 111}, L"Arial", 10.5f));
  auto grid = MakeSheetGrid(1, 1);
  grid->textBoxAnchors.push_back({0, 0, &line, 0, 0});
  page.Page().sheetGrid = grid;
  SheetRun run(0);
  run.exporter->ExportPage(&page.Page());
  EXPECT_EQ(run.log->Texts({"AddText"}),
            (std::vector<std::string>{"AddText(\"one   \",1)", "AddText(\"two \",1)", "AddText(\"three\",1)"}));
  std::vector<std::string> first;
  const auto props = run.log->Find("NewRunProperties");
  // Follows the object returned by the first NewRunProperties call, which leaves the properties of
  // the other two words out. Sizes here are hundredths of a point, 10.5 as 1050, and underline is
  // 1, where a cell run writes 10.5 and 13.
  for (const auto& call : run.log->On(props[0].result)) first.push_back(call.Text());
  EXPECT_EQ(first, (std::vector<std::string>{"SetFontName(\"Arial\")", "SetColor(0,[0,0,0])", "SetBold(1)",
                                             "SetItalic(1)", "SetUnderline(1)", "SetFontSize(1050)"}));
  EXPECT_EQ(run.log->Find("SetId", "ISheetTextBoxTarget").front().Text(), "SetId(1)");
}

}  // namespace

namespace {

TEST(SheetExporter, AnchoredPicturesAreFilesNamedByTheirObjectNumber) {
  TestPage page(612, 792, "", "1 0 0 rg 100 600 80 40 re f 0 w 10 10 m 50 30 l S");
  auto paths = export_test::AddPathElements(page);
  auto builder = std::make_shared<CPageImageBuilder>(page.EnginePage());
  ASSERT_TRUE(builder->Render(true, 72));
  // The box is the red rectangle seen from the top of the 792 high page: 792 - 640 = 152 and 792 -
  // 600 = 192. Rendered at 72 dpi it gives the 80 x 40 pixels checked below.
  auto picture = builder->MakePicture(page.PageRect({100, 152, 180, 192}), &page.Page());
  picture->orderNumber = 1;
  paths[1]->orderNumber = 2;
  auto grid = MakeSheetGrid(3, 3);
  grid->pictureAnchors.push_back({2, 1, picture.get(), 0, 0.5f});
  grid->drawingAnchors.push_back({0, 0, paths[1].get(), 0, 0});
  page.Page().sheetGrid = grid;
  const std::string folder = vantrel::testing::ScratchDir();
  SheetRun run(0);
  // The folder has to be set before the export, since the picture file is written during
  // ExportPage.
  run.exporter->SetMediaFolder(std::wstring(folder.begin(), folder.end()));
  run.exporter->ExportPage(&page.Page());
  EXPECT_EQ(run.log->Texts({"SetName", "SetId"}),
            (std::vector<std::string>{"SetName(\"image1.jpg\")", "SetId(1)", "SetName(\"path2\")", "SetId(2)"}));
  // The offset 0.5 becomes 0.5 x 12700 = 6350. The bounds use the same factor: 100 gives 1270000
  // and 152 gives 1930400.
  EXPECT_EQ(run.log->Find("SetAnchor", "ISheetPictureTarget").front().Text(), "SetAnchor(2,1,6350,0)");
  EXPECT_EQ(run.log->Find("SetBounds", "ISheetPictureTarget").front().Text(),
            "SetBounds([1270000,1930400,2286000,2438400])");
  // Reads the file back from disk, so the test covers the image itself and not just the recorded
  // calls.
  const auto pil = image_test::ReadWithPil(folder + "/image1.jpg");
  ASSERT_TRUE(pil.ok);
  EXPECT_EQ(pil.width, 80);
  EXPECT_EQ(pil.height, 40);
  // A stroked path of width 0 still tells the sheet its width.
  EXPECT_EQ(run.log->Find("SetLineWidth", "ISheetShapeTarget").front().Text(), "SetLineWidth(0)");
  // The red rectangle is a path of the page too, but it has no anchor, so a single path is
  // written.
  EXPECT_EQ(run.log->Find("EndPath").size(), 1u);
  // Without a media folder (the Excel 97 writer) no picture is written.
  SheetRun excel(0, export_test::WorkbookUnits::kExcel97);
  excel.exporter->ExportPage(&page.Page());
  EXPECT_TRUE(excel.log->Find("AddPicture").empty());
  // The picture that was left out uses up no number: the line, path2 in the first export, is path1
  // here.
  EXPECT_EQ(excel.log->Texts({"SetName"}), (std::vector<std::string>{"SetName(\"path1\")"}));
}

}  // namespace
