// Writers that answer nothing, exporters that are gone, grids and texts of
// hostile sizes and geometry: every export ends with a result, in bounded
// time, without touching memory it does not own.

#include <gtest/gtest.h>
#include <pthread.h>

#include <filesystem>
#include <cmath>
#include <limits>

#include "layout/export/page_exporter.h"
#include "layout/export/paragraph_exporter.h"
#include "layout/export/picture_export.h"
#include "layout/export/shape_export.h"
#include "layout/export/sheet_exporter.h"
#include "layout/export/table_exporter.h"
#include "layout/export/text_frame_export_job.h"
#include "layout/export/text_line_export_job.h"
#include "layout/export/word_run_export_job.h"
#include "layout/export/export_item_collector.h"
#include "layout/export/graphic_targets.h"
#include "layout/extract/text_measure.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "layout/model/raster_element.h"
#include "layout/model/text_column.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/table/sheet/sheet_grid.h"
#include "tests/layout/export/text_export_support.h"
#include "tests/support/recording_workbook.h"
#include "tests/support/test_paths.h"

namespace {

using export_test::CallLog;
using export_test::DeviceBox;
using export_test::MakeWord;
using export_test::TestPage;

using Words = std::vector<std::unique_ptr<CTextWord>>;

// Builds one band holding one column with one block of `lines` lines, plus a bordered loose line
// to its right. Line tops step by 14 points and words are 12 high, so 3 lines from 100 start at
// 100, 114 and 128 with 2 points between them. The containers are filled from the inside out
// because each helper takes its parts by move.
std::shared_ptr<CTextFrame> FrameOfLines(TestPage& page, float upper, int lines, bool main) {
  std::vector<std::unique_ptr<CTextColumn>> columns;
  std::vector<std::unique_ptr<CTextLine>> blockLines;
  for (int i = 0; i < lines; ++i) {
    Words words;
    const float y = upper + 14.0f * i;
    // The three words differ in font, underline and content, the last being a web address, so one
    // line offers material for plain text, styled text and a link.
    words.push_back(MakeWord(page, L"Lorem", {100, y, 140, y + 12}, L"Arial", 12, kTextStyleUnderline));
    words.push_back(MakeWord(page, L"ipsum", {144, y, 180, y + 12}, L"Times New Roman", 12));
    words.push_back(MakeWord(page, L"https://example.org", {184, y, 290, y + 12}));
    blockLines.push_back(export_test::MakeLine(std::move(words)));
  }
  std::vector<std::unique_ptr<CTextParagraph>> blocks;
  blocks.push_back(export_test::MakeBlock(std::move(blockLines)));
  columns.push_back(export_test::MakeColumn(std::move(blocks)));
  std::vector<std::shared_ptr<CTextBand>> bands;
  bands.push_back(export_test::MakeBand(std::move(columns)));
  auto frame = export_test::MakeFrame(std::move(bands));
  Words loose;
  loose.push_back(MakeWord(page, L"note", {400, upper, 440, upper + 12}));
  frame->floatingLines.push_back(export_test::ColumnOfWords(std::move(loose)));
  // The word list was moved away, so the border is set through the frame's own entry.
  frame->floatingLines.back()->borderWidth = 1.0f;
  frame->floatingLines.back()->borderColor = export_test::Rgb(0, 0, 1);
  frame->mainFrame = main;
  return frame;
}

// A page with every kind of export item.
struct FullPage {
  // PDF content counts y from the bottom of the 792-point page: the red rectangle at 600 to 640
  // lies at 152 to 192 from the top, which is the box that the constructor cuts its first picture
  // from.
  TestPage page{612, 792, "",
                "1 1 1 rg 0 0 612 792 re f 1 0 0 rg 100 600 80 40 re f 0 0 1 RG 2 w 300 300 m 400 350 l S "
                "0 1 0 rg 450 100 50 50 re f"};
  // The builder is made from `page`, so `page` has to stay declared above it: members are
  // initialised in order of declaration and destroyed in reverse.
  std::shared_ptr<CPageImageBuilder> builder = std::make_shared<CPageImageBuilder>(page.EnginePage());
  export_test::TestGrid grid;
  std::string folder = vantrel::testing::ScratchDir();

  FullPage() {
    // EXPECT is used because a gtest ASSERT returns from its function with a value, which a
    // constructor cannot do.
    EXPECT_TRUE(builder->Render(true, 72));
    auto paths = export_test::AddPathElements(page);
    paths.back()->clusterNumber = 0;
    auto picture = builder->MakePicture(page.PageRect({100, 152, 180, 192}), &page.Page());
    // Only this picture gets an order number and index by hand; the one added after it keeps what
    // the builder gave it.
    picture->orderNumber = 3;
    picture->index = 0;
    page.Page().pictureElements.push_back(picture);
    page.Page().pictureElements.push_back(builder->MakePicture(page.PageRect({20, 20, 60, 60}), &page.Page()));
    page.Page().items.push_back(FrameOfLines(page, 100, 3, true));
    page.Page().items.push_back(FrameOfLines(page, 300, 2, false));
    // This frame has no direction and carries its words in rawLines instead of bands. They lie
    // over the first picture: "over" falls inside its 100 to 180 span, while "picture" runs 10
    // points past the right edge.
    auto raw = std::make_shared<CTextFrame>();
    raw->direction = CTextFrame::kNoDirection;
    Words run;
    run.push_back(MakeWord(page, L"over", {110, 160, 140, 172}));
    run.push_back(MakeWord(page, L"picture", {150, 160, 190, 172}));
    raw->rawLines.push_back(export_test::MakeLine(std::move(run)));
    page.Page().items.push_back(raw);
    grid = export_test::MakeTableGrid(2, 2, page.PageRect({100, 500, 300, 540}), 1.0f);
    Words cellWords;
    cellWords.push_back(MakeWord(page, L"cell", {110, 505, 130, 515}));
    std::vector<std::unique_ptr<CTextColumn>> columns;
    columns.push_back(export_test::ColumnOfWords(std::move(cellWords)));
    std::vector<std::shared_ptr<CTextBand>> bands;
    bands.push_back(export_test::MakeBand(std::move(columns)));
    grid.table->GetCell(2)->frame = std::make_unique<CTextFrame>();
    // The helper's frame is a temporary that dies at the end of this statement. Copying its list
    // of shared pointers keeps the bands alive in the cell.
    grid.table->GetCell(2)->frame->bands = export_test::MakeFrame(std::move(bands))->bands;
    page.Page().tables.push_back(grid.table);
  }

  // Exports the page as the next page of a document whose pictures go to
  // `folder`, numbered on from the previous page.
  std::shared_ptr<CallLog> Export(uint32_t kind, const std::vector<std::string>& nothing) {
    auto log = std::make_shared<CallLog>();
    // The silent slots are registered before the target is made, so calls made while the exporter
    // is being set up are covered as well.
    for (const auto& slot : nothing) log->AnswerNothing(slot);
    // A writer whose export failed starts a new document.
    if (!nothing.empty()) {
      // The fresh folder and the number 0 go together: numbering from 0 in a folder that already
      // has pictures would repeat their names.
      folder = vantrel::testing::ScratchDir();
      made_.push_back(folder);
      next_ = 0;
    }
    auto exporter = std::make_shared<CPageExporter>(export_test::MakeRecordingLayoutTarget(kind, log),
                                                    std::wstring(folder.begin(), folder.end()), next_);
    EXPECT_TRUE(exporter->ExportPage(&page.Page()));
    // An export that throws does not get here, so next_ keeps the 0 set above. With an empty
    // `nothing` the number carries over, which is how several exports share one folder without a
    // name clash.
    next_ = exporter->GetPictureNumber();
    return log;
  }

  ~FullPage() {
    // The current folder may also be in made_; remove_all on a path that is already gone just
    // returns 0, so removing it twice does no harm.
    for (const std::string& made : made_) std::filesystem::remove_all(made);
    std::filesystem::remove_all(folder);
  }

 private:
  uint64_t next_ = 0;
  std::vector<std::string> made_;
};

// Runs each list of silent slots against each kind of writer on one shared page model, so an
// export that damaged the model would disturb the ones after it. A second pass with full answers
// then checks the picture names.
TEST(ExportHostile, WritersThatAnswerNothingAnywhere) {
  FullPage full;
  // An entry ending in ".*" names a whole interface; the last entry names two single methods
  // instead.
  const std::vector<std::vector<std::string>> answers = {
      {},
      {"ILayoutPage.*"},
      {"ILayoutGroup.*"},
      {"ITextLineTarget.*"},
      {"ITextFrameTarget.*"},
      {"IFrameParagraphTarget.*"},
      {"IBoxTarget.*"},
      {"IWriterParagraph.*"},
      {"IWriterRun.*"},
      {"IWriterHyperlink.*"},
      {"ITableTarget.*"},
      {"ITableRowTarget.*"},
      {"ITableCellTarget.*"},
      {"IParagraphProperties.SetNumbering", "IParagraphProperties.SetBullet"},
  };
  for (uint32_t kind : export_test::kAllLayoutTargetKinds) {
    for (const auto& nothing : answers) {
      std::shared_ptr<CallLog> log;
      // The entry is recognised by its exact contents. Changing it in `answers` without changing
      // it here would let the exception escape from the plain call below.
      if (nothing == std::vector<std::string>{"IWriterParagraph.*"}) {
        // Paragraph properties missing throw the writers' text; the page
        // export passes it on, as the writers expect.
        EXPECT_THROW(full.Export(kind, nothing), std::runtime_error);
        continue;
      }
      log = full.Export(kind, nothing);
      EXPECT_FALSE(log->Calls().empty());
    }
  }
  // Every picture handed over through a document is its own file.
  std::filesystem::remove_all(full.folder);
  // The empty list passed below makes Export keep this folder and go on counting, so the kinds
  // behave like successive pages of one document.
  full.folder = vantrel::testing::ScratchDir();
  std::set<std::string> names;
  for (uint32_t kind : export_test::kAllLayoutTargetKinds) {
    const auto log = full.Export(kind, {});
    // insert reports false in `second` when the name is already in the set, so a repeated file
    // name fails here.
    for (const auto& call : log->Find("SetName", "IPictureTarget")) EXPECT_TRUE(names.insert(call.args[0]).second);
  }
  // Uniqueness alone would also hold if no picture were written. The total depends on the number
  // of writer kinds and of pictures on the page, so adding either changes it.
  EXPECT_EQ(names.size(), 12u);
}

// Gives the jobs a context that lacks its target or its page and expects each to return false. The
// line, word run and frame jobs are tried without a target; tables, shapes and paragraphs are
// tried with both contexts.
TEST(ExportHostile, JobsOfAContextWithoutTargetOrPageDoNothing) {
  TestPage page;
  auto log = std::make_shared<CallLog>();
  auto target = export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, log);
  auto builder = target->StartPage();
  CExportContext noTarget;
  noTarget.page = &page.Page();
  CExportContext noPage;
  noPage.target = target.get();
  noPage.pageBuilder = builder.get();
  // Starting the page has already logged calls; clearing them leaves only what the jobs below
  // cause.
  log->Clear();
  CTextFrame frame;
  CLineBox line(&frame, 0, &page.Page());
  auto grid = export_test::MakeTableGrid(1, 1, CPdfiumRect::FromLRBT(0, 10, 0, 10));
  CTextParagraph block;
  CTextLineExportJob textLine(noTarget, builder->AddTextLine());
  EXPECT_FALSE(textLine.Run(line));
  CWordRunExportJob wordRun(noTarget, builder->AddWordRun());
  EXPECT_FALSE(wordRun.Run(line));
  CTextFrameExportJob textFrame(builder->AddTextFrame());
  EXPECT_FALSE(ExportFrameParagraphs(noTarget, textFrame, line));
  for (const CExportContext* context : {&noTarget, &noPage}) {
    CTableExporter table(*context, builder->AddTable());
    EXPECT_FALSE(table.Export(*grid.table));
    EXPECT_FALSE(ExportPathShape(*context, CShapeExportJob{builder->AddShape(), 0}, line));
    CParagraphExporter paragraph(*context, textLine, builder->AddTextLine()->NewParagraph());
    EXPECT_FALSE(paragraph.ExportParagraph(&block));
  }
  // Only the objects were made; nothing was written into them.
  for (const auto& call : log->Calls()) {
    // Calls that make an object are recognised by their result. The two setters return nothing and
    // are allowed by name, so any other setter called before a job gives up fails here.
    EXPECT_TRUE(call.hasResult || call.call == "SetRightToLeft" || call.call == "SetAlignment") << call.Json();
  }
}

// Puts infinite-looking, NaN, near-zero and far-off geometry on one page, along with order numbers
// at the top of their types, and expects each kind of writer to finish the page.
TEST(ExportHostile, HostileGeometryAndOrderNumbers) {
  TestPage page;
  const float huge = 1e30f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Words words;
  words.push_back(MakeWord(page, L"far", {0, 0, 1, 1}));
  // The rectangle is replaced after MakeWord, so the helper's own coordinate work sees only an
  // ordinary box. 1e30 is still a finite float, but a product of two such sizes overflows to
  // infinity, and it is far outside the range of any integer.
  words.back()->rect = CPdfiumRect::FromLRBT(-huge, huge, -huge, huge);
  words.back()->fontSize = huge;
  words.push_back(MakeWord(page, L"nan", {0, 0, 1, 1}));
  // Comparisons with NaN are false, apart from "not equal", so sorting and range checks that rely
  // on "less than" can give contradictory answers for this word.
  words.back()->rect = CPdfiumRect::FromLRBT(nan, nan, nan, nan);
  words.back()->fontSize = nan;
  // Floats near 10 are about a millionth apart, so this box keeps a width of roughly 0.0001 rather
  // than collapsing to zero.
  words.push_back(MakeWord(page, L"tiny", {10, 10, 10.0001f, 10.0001f}, L"Arial", 1e-30f));
  auto frame = std::make_shared<CTextFrame>();
  std::vector<std::unique_ptr<CTextColumn>> columns;
  columns.push_back(export_test::ColumnOfWords(std::move(words)));
  std::vector<std::shared_ptr<CTextBand>> bands;
  bands.push_back(export_test::MakeBand(std::move(columns)));
  frame->bands = bands;
  frame->rect = CPdfiumRect::FromLRBT(-huge, huge, -huge, huge);
  // Adding one to this order number wraps it to 0, which would move the frame from last place to
  // first.
  frame->orderNumber = std::numeric_limits<uint64_t>::max();
  frame->mainFrame = true;
  page.Page().items.push_back(frame);
  auto raw = std::make_shared<CTextFrame>();
  raw->direction = 77;
  Words far;
  far.push_back(MakeWord(page, L"a", {0, 0, 1, 1}));
  far.push_back(MakeWord(page, L"b", {0, 0, 1, 1}));
  // "a" ends at 1 and "b" starts at 1e30. Divided by a space a few points wide, that gap would ask
  // for some 1e29 spaces, hence the limit on text length checked at the end.
  far.back()->rect = CPdfiumRect::FromLRBT(huge, huge, 0, 1);
  raw->rawLines.push_back(export_test::MakeLine(std::move(far)));
  raw->rawLines.back()->orderNumber = 0x7FFFFFFF;
  page.Page().items.push_back(raw);
  auto picture = std::make_shared<CRasterElement>(CPdfiumRect::FromLRBT(0, 10, 0, 10));
  picture->index = std::numeric_limits<int32_t>::max();
  page.Page().pictureElements.push_back(picture);
  for (uint32_t kind : export_test::kAllLayoutTargetKinds) {
    auto log = std::make_shared<CallLog>();
    auto exporter = std::make_shared<CPageExporter>(export_test::MakeRecordingLayoutTarget(kind, log), L"");
    EXPECT_TRUE(exporter->ExportPage(&page.Page()));
    // Gaps of 1e30 points give at most kMaxGapSpaces spaces.
    for (const auto& call : log->Find("SetText", "IWordRunTarget")) EXPECT_LE(call.args[0].size(), 1100u);
  }
}

TEST(ExportHostile, ZeroSpaceWidths) {
  // A font name that names no font measures nothing: spaces of width 0.
  const std::wstring unmeasurable(1, static_cast<wchar_t>(0xD800));
  // The rest of the test rests on this width being zero, so it stops here if the premise fails.
  ASSERT_EQ(GetTextWidth(L" ", unmeasurable, false, false, 12), 0.0f);
  TestPage page;
  Words words;
  words.push_back(MakeWord(page, L"one", {100, 100, 130, 112}, unmeasurable));
  // "two" starts 5 points before "one" ends and "three" starts 10 points after "two" ends, so a
  // division by the zero width would meet both a negative and a positive gap.
  words.push_back(MakeWord(page, L"two", {125, 100, 160, 112}, unmeasurable));
  words.push_back(MakeWord(page, L"three", {170, 100, 200, 112}, unmeasurable));
  std::vector<std::unique_ptr<CTextLine>> lines;
  lines.push_back(export_test::MakeLine(std::move(words)));
  auto block = export_test::MakeBlock(std::move(lines));
  for (uint32_t kind : export_test::kAllLayoutTargetKinds) {
    export_test::ExportSetup setup(kind, page.Page());
    EXPECT_TRUE(export_test::ExportBlock(setup, *block));
    for (const auto& run : export_test::RunsOf(*setup.log)) {
      if (run.Has("SetScale")) {
        // This is the smallest 32-bit integer, the usual result on x86 of converting an infinite
        // or NaN quotient to int. Has is asked first because at() throws for a run without a
        // scale.
        EXPECT_NE(run.properties.at("SetScale"), "SetScale(-2147483648)");
      }
    }
  }
  const auto& first = **block->lines.front()->words.begin();
  const auto& last = **std::next(block->lines.front()->words.begin(), 2);
  // `last` is the third word, so the gap runs from 130 to 170. Its 40 points count as one space
  // when the space has no measurable width.
  EXPECT_EQ(GapToSpaceCount(first, last), 1);
}

// Carries the text into the thread and the results back out. The test reads it only after joining
// the thread, so it needs no lock.
struct BigCellRun {
  std::wstring text;
  std::vector<std::string> numbers;
  bool done = false;
};

// Thread entry: exports a sheet of one cell holding the given text and collects the arguments of
// the SetNumber calls, which show whether the cell was written as a number.
void* ExportBigCell(void* argument) {
  auto* run = static_cast<BigCellRun*>(argument);
  TestPage page;
  auto grid = std::make_shared<CSheetGrid>();
  grid->rows = 1;
  grid->columns = 1;
  grid->cells.resize(1);
  grid->cells[0].resize(1);
  CTextLine line;
  line.words.push_back(MakeWord(page, run->text, {10, 10, 200, 20}));
  // The word was added directly and not through MakeLine, so the line's rectangle has to be set by
  // hand.
  line.rect = line.words.back()->rect;
  // The grid stores only the address of this local line, which therefore has to outlive the
  // ExportPage call below.
  grid->cells[0][0].blocks.push_back(&line);
  grid->tableRanges.push_back({1, 1, 1, 1});
  grid->cells[0][0].rect = CPdfiumRect::FromLRBT(0, 300, 0, 30);
  page.Page().sheetGrid = grid;
  auto log = std::make_shared<CallLog>();
  auto exporter = std::make_shared<CSheetExporter>(0);
  exporter->SetWorkbook(export_test::MakeRecordingWorkbook(export_test::WorkbookUnits::kSpreadsheetMl, log));
  exporter->ExportPage(&page.Page());
  for (const auto& call : log->Find("SetNumber")) run->numbers.push_back(call.args[0]);
  // Set last, so a true value shows that the export ran to its end.
  run->done = true;
  return nullptr;
}

// Scanning that recursed once per character would need 16 MB for a million characters even at 16
// bytes a call, against the 256 KB of stack given here. The texts are built to be numbers, or to
// look like one until late in the scan.
TEST(ExportHostile, MillionCharacterCellsOnASmallStack) {
  struct Case {
    std::wstring text;
    bool numeric;
  } cases[] = {
      {std::wstring(1000000, L'7'), true},
      {std::wstring(1000000, L'-'), false},
      {L"1" + [] {
         // "1" followed by 250,000 groups of four characters gives 1,000,001 characters, all of it
         // one number with correct thousands separators.
         std::wstring groups;
         for (int i = 0; i < 250000; ++i) groups += L",234";
         return groups;
       }(),
       true},
      {std::wstring(999999, L'1') + L"/", false},
      {std::wstring(500000, L'9') + L"/" + std::wstring(499999, L'9'), false},  // no sheet holds 9e499999
      {L"$" + std::wstring(999999, L' '), false},
  };
  for (const Case& c : cases) {
    BigCellRun run;
    run.text = c.text;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // The stack size takes effect only when the thread is created, so it has to be set before
    // that.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, ExportBigCell, &run), 0);
    // `run` lives on this stack and the thread writes to it, so the thread must end before the
    // results are read or `run` goes out of scope.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    ASSERT_TRUE(run.done);
    EXPECT_EQ(!run.numbers.empty(), c.numeric) << c.text.substr(0, 8).size();
  }
}

// The counts, ranges and anchors of this grid contradict its cell storage. The exporter has to go
// by what is stored: a loop up to the stated row count would not end in practice and would index
// past two rows.
TEST(ExportHostile, SheetGridsThatDoNotMatchTheirCounts) {
  TestPage page;
  auto grid = std::make_shared<CSheetGrid>();
  grid->rows = std::numeric_limits<uint64_t>::max();
  grid->columns = 3;
  grid->cells.resize(2);  // fewer rows than counted, no heights, no widths
  // The first row stays empty while the second has 300 cells, far more than the 3 columns stated.
  grid->cells[1].resize(300);
  // The last row is the largest 64-bit value: one more wraps to 0, and a loop running while row <=
  // last could not end.
  grid->mergeRanges.push_back({0, 0, std::numeric_limits<uint64_t>::max(), 5});
  // Both anchors have no object behind them, and this one's row is also far beyond the stored
  // rows.
  grid->pictureAnchors.push_back({std::numeric_limits<uint64_t>::max(), 2, nullptr, 0, 0});
  grid->textBoxAnchors.push_back({1, 1, nullptr, 0, 0});
  // Row 0 is listed twice and row 7 does not exist, so the list is neither free of duplicates nor
  // within range.
  grid->wideTextRows = {0, 0, 7};
  grid->tableRanges.push_back({0, 0, std::numeric_limits<uint64_t>::max(), std::numeric_limits<uint64_t>::max()});
  page.Page().sheetGrid = grid;
  for (uint32_t mode : {0u, 1u, 2u}) {
    auto log = std::make_shared<CallLog>();
    auto exporter = std::make_shared<CSheetExporter>(mode);
    exporter->SetWorkbook(export_test::MakeRecordingWorkbook(export_test::WorkbookUnits::kExcel97, log));
    EXPECT_TRUE(exporter->ExportPage(&page.Page()));
    // The second export of the same page meets whatever the exporter kept from the first, such as
    // its place in the sheet.
    EXPECT_TRUE(exporter->ExportPage(&page.Page()));
    exporter->WriteColumnWidths();
    exporter->FinishSheet();
    if (mode < 2) {
      // An Excel 97 sheet has 256 columns, so the row of 300 cells cannot be written in full. The
      // exact count also shows that the huge row count and range ends made no cells of their own.
      EXPECT_EQ(log->Find("CreateCell").size(), 2u * 256u) << mode;
    }
  }
}

}  // namespace

namespace {

// Stacks 40,000 words, pictures and runs, then inserts as many children in reverse. Testing each
// run against each picture would take 1.6 billion comparisons, so the overlap search has to narrow
// its candidates by position.
TEST(ExportHostile, TensOfThousandsOfGraphicsWordsAndRunsStackInBoundedTime) {
  TestPage page;
  CTextFrame frame;
  auto frameBox = std::make_shared<CFrameBox>(&frame, 0, &page.Page());
  auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
  auto line = std::make_shared<CLineBox>(&frame, 0, &page.Page());
  ExportBoxList boxes;
  constexpr int kCount = 40000;
  for (int i = 0; i < kCount; ++i) {
    // Items sit in 200 columns 3 points apart and 200 rows 3.9 points apart, so neighbours are
    // close but an item meets only a few others. For i = 0 the word covers 0 to 2 both ways, the
    // picture x 1 to 4 and y 1 to 3, and the run x 0.5 to 1.5 and y 1.5 to 2.5: the run touches
    // both.
    const float x = static_cast<float>(i % 200) * 3.0f;
    const float y = static_cast<float>(i / 200) * 3.9f;
    auto word = std::make_shared<CWordBox>(nullptr, &frame, &page.Page());
    word->deviceRect = CPdfiumRect::FromLRBT(x, x + 2, y, y + 2);
    line->children.push_back(word);
    auto picture = std::make_shared<CPictureBox>(nullptr, &page.Page());
    picture->deviceRect = CPdfiumRect::FromLRBT(x + 1, x + 4, y + 1, y + 3);
    // Counting from 1 keeps these pictures above the huge one, which stays at 0.
    picture->zOrder = i + 1;
    boxes.push_back(picture);
    auto run = std::make_shared<CWordRunBox>(nullptr, &frame, &page.Page());
    run->deviceRect = CPdfiumRect::FromLRBT(x + 0.5f, x + 1.5f, y + 1.5f, y + 2.5f);
    boxes.push_back(run);
  }
  // A few hostile rectangles among them.
  auto huge = std::make_shared<CPictureBox>(nullptr, &page.Page());
  huge->deviceRect = CPdfiumRect::FromLRBT(-1e30f, 1e30f, -1e30f, 1e30f);
  boxes.push_back(huge);
  auto nan = std::make_shared<CPictureBox>(nullptr, &page.Page());
  nan->deviceRect = CPdfiumRect::FromLRBT(NAN, NAN, NAN, NAN);
  boxes.push_back(nan);
  paragraph->children.push_back(line);
  frameBox->children.push_back(paragraph);
  // The words are not in `boxes` themselves; they are reached only through this frame box, its
  // paragraph and its line.
  boxes.push_back(frameBox);
  AssignStackingOrder(boxes, true);
  // The first run overlaps the first picture (z 1) and the huge one (z
  // 0): it rises to 2, then goes behind its word. A picture without
  // finite edges overlaps nothing.
  EXPECT_EQ(boxes[1]->zOrder, 2 - kBehindTextOffset);
  // The huge picture lies under all the words, so it goes behind the text from its own order of 0.
  EXPECT_EQ(huge->zOrder, -kBehindTextOffset);
  EXPECT_EQ(nan->zOrder, 0);

  // Ordered insertion of tens of thousands of children, given backwards.
  CLineBox column(&frame, 0, &page.Page());
  // Tops fall from 80001 to 3, so each new child belongs in front of all the earlier ones. A
  // search from the far end would add up to about 800 million steps.
  for (int i = kCount; i > 0; --i) {
    auto word = std::make_shared<CWordBox>(nullptr, &frame, &page.Page());
    word->deviceRect = word->orderRect = CPdfiumRect::FromLRBT(0, 10, i * 2.0f, i * 2.0f + 1);
    column.AddChild(word);
  }
  // front() and back() are undefined on an empty list, so a wrong count stops the test first.
  ASSERT_EQ(column.children.size(), static_cast<size_t>(kCount));
  EXPECT_LT(column.children.front()->orderRect.top, column.children.back()->orderRect.top);
}

}  // namespace
