// The sheet grid builder on pages placed by hand: its merge list, line
// merging, table edge lines, cell merges, the content partition, lines
// from text, the grid fill, overflow merges, fills, borders and anchors.

#include <gtest/gtest.h>

#include <algorithm>

#include <tuple>

#include "layout/table/sheet/sheet_table_builder.h"
#include "tests/layout/table/sheet/sheet_fixture.h"

namespace {

using sheet_test::CSheetFixture;
using sheet_test::Span;
using sheet_test::Word;

using MergeTuple = std::tuple<uint64_t, uint64_t, uint64_t, uint64_t>;  // first column, first row, last column, last row

std::vector<MergeTuple> MergesOf(const CSheetTableBuilder& b) {
  std::vector<MergeTuple> out;
  for (const CSheetMerge& m : b.merges) out.emplace_back(m.firstColumn, m.firstRow, m.lastColumn, m.lastRow);
  return out;
}

std::vector<float> Positions(const std::vector<CSheetLine>& lines) {
  std::vector<float> out;
  for (const CSheetLine& l : lines) out.push_back(l.position);
  return out;
}

std::vector<uint32_t> Kinds(const std::vector<CSheetLine>& lines) {
  std::vector<uint32_t> out;
  for (const CSheetLine& l : lines) out.push_back(l.kind);
  return out;
}

CSheetLine RuleOf(uint32_t table, float position, uint32_t kind = kTableRule) {
  return {{{table, {kWholeTable}}}, position, kind};
}

TEST(SheetBuilder, MergesThatShareARowGrowIntoOneAndNeighboursStayApart) {
  struct Case {
    const char* what;
    std::vector<MergeTuple> added;
    std::vector<MergeTuple> merged;
  };
  const Case cases[] = {
      {"rows 2-3 and 3-5 share row 3", {{1, 2, 1, 3}, {1, 3, 1, 5}}, {{1, 2, 1, 5}}},
      {"rows 2-3 and 4-5 only neighbour", {{1, 2, 1, 3}, {1, 4, 1, 5}}, {{1, 2, 1, 3}, {1, 4, 1, 5}}},
      {"the first overlapping merge grows", {{0, 0, 1, 0}, {3, 0, 4, 0}, {1, 0, 3, 0}}, {{0, 0, 3, 0}, {3, 0, 4, 0}}},
      {"a range inside a merge leaves it", {{0, 0, 3, 3}, {1, 1, 2, 2}}, {{0, 0, 3, 3}}},
  };
  for (const Case& c : cases) {
    CSheetFixture fixture;
    auto builder = fixture.Builder();
    for (const auto& [fc, fr, lc, lr] : c.added) builder->AddMerge(fc, fr, lc, lr);
    EXPECT_EQ(MergesOf(*builder), c.merged) << c.what;
  }
}

TEST(SheetBuilder, CloseLinesMergeUnlessTheyAreRulesOfOneTable) {
  struct Case {
    const char* what;
    std::vector<CSheetLine> lines;
    std::vector<float> positions;
    std::vector<uint32_t> kinds;
    std::vector<uint32_t> tablesOfFirst;
  };
  const Case cases[] = {
      {"4.9 apart merge into the first", {{{}, 100.0f, kBoundary}, {{}, 104.9f, kBoundary}}, {100.0f}, {2}, {}},
      {"5.0 apart both stay", {{{}, 100.0f, kBoundary}, {{}, 105.0f, kBoundary}}, {100.0f, 105.0f}, {2, 2}, {}},
      {"rules of one table 1.0 apart both stay", {RuleOf(0, 100.0f), RuleOf(0, 101.0f)}, {100.0f, 101.0f}, {1, 1},
       {0}},
      {"rules of two tables 1.0 apart merge", {RuleOf(0, 100.0f), RuleOf(1, 101.0f)}, {100.0f}, {1}, {0, 1}},
      {"a text line 2.0 below a rule joins it",
       {RuleOf(0, 100.0f, kTableRule | kBoundary), {{{0, {5}}}, 102.0f, kTextEdge}},
       {100.0f},
       {7},
       {0}},
      {"each line is measured against the kept one",
       {{{}, 100.0f, kBoundary}, {{}, 103.0f, kBoundary}, {{}, 106.0f, kBoundary}},
       {100.0f, 106.0f},
       {2, 2},
       {}},
  };
  for (const Case& c : cases) {
    CSheetFixture fixture;
    auto builder = fixture.Builder();
    std::vector<CSheetLine> lines = c.lines;
    builder->MergeCloseLines(lines);
    EXPECT_EQ(Positions(lines), c.positions) << c.what;
    EXPECT_EQ(Kinds(lines), c.kinds) << c.what;
    std::vector<uint32_t> tables;
    for (const CSheetLineOwner& o : lines.front().owners) tables.push_back(o.tableIndex);
    EXPECT_EQ(tables, c.tablesOfFirst) << c.what;
  }
  // The merged text edge keeps its cell beside the whole table.
  CSheetFixture fixture;
  std::vector<CSheetLine> lines = {RuleOf(0, 100.0f), {{{0, {5}}}, 102.0f, kTextEdge}};
  fixture.Builder()->MergeCloseLines(lines);
  EXPECT_TRUE(HasLineOwner(lines[0].owners, 0, kWholeTable));
  EXPECT_TRUE(HasLineOwner(lines[0].owners, 0, 5));
}

TEST(SheetBuilder, TablesDominateWhenTheyCoverMoreThanAQuarterOfTheText) {
  struct Case {
    float tableWidth;
    bool dominated;
  };
  for (const Case& c : {Case{50.0f, false}, Case{51.0f, true}}) {
    CSheetFixture fixture;
    // Text extent 100 x 100 from (100, 500) to (200, 600).
    fixture.Line({{L"a", 100, 590, 110, 600}});
    fixture.Line({{L"b", 190, 500, 200, 510}});
    fixture.Table({300, 300 + c.tableWidth}, {100, 150});
    auto builder = fixture.Builder();
    builder->CollectTextBlocks();
    EXPECT_EQ(builder->IsTableDominated(), c.dominated) << c.tableWidth;
  }
  CSheetFixture noTables;
  noTables.Line({{L"a", 100, 590, 110, 600}});
  auto builder = noTables.Builder();
  builder->CollectTextBlocks();
  EXPECT_FALSE(builder->IsTableDominated());
  EXPECT_EQ(builder->freeBlocks.size(), 1u);
}

TEST(SheetBuilder, TableEdgesBecomeRowAndColumnLinesOfTheDisplayedPage) {
  {
    CSheetFixture fixture;  // 600 x 800, device y = 800 - y
    fixture.Table({100, 200, 300}, {100, 120, 140, 160});
    auto builder = fixture.Builder();
    builder->AddTableEdgeLines();
    EXPECT_EQ(Positions(builder->rowLines), (std::vector<float>{640, 660, 680, 700}));
    EXPECT_EQ(Kinds(builder->rowLines), (std::vector<uint32_t>{3, 1, 1, 3}));
    EXPECT_EQ(Positions(builder->columnLines), (std::vector<float>{100, 200, 300}));
    EXPECT_EQ(Kinds(builder->columnLines), (std::vector<uint32_t>{1, 1, 1}));
    for (const CSheetLine& l : builder->rowLines) EXPECT_TRUE(HasLineOwner(l.owners, 0, kWholeTable));
  }
  {
    // Turned a quarter: the grid's column edges run across the displayed
    // page and become row lines (device y = x), its row edges column lines
    // (device x = y).
    CSheetFixture fixture(600, 800, 90);
    fixture.Table({100, 200, 300}, {100, 120, 140, 160}, {}, 90);
    auto builder = fixture.Builder();
    builder->AddTableEdgeLines();
    EXPECT_EQ(Positions(builder->rowLines), (std::vector<float>{100, 200, 300}));
    EXPECT_EQ(Kinds(builder->rowLines), (std::vector<uint32_t>{3, 1, 3}));
    EXPECT_EQ(Positions(builder->columnLines), (std::vector<float>{100, 120, 140, 160}));
  }
}

TEST(SheetBuilder, CellRunsEndAtTheCellsFarRuleOrAtItsOwnTextEdges) {
  // Column lines 0..8: rules of table 0 at 3, 4, 5 and 7, a line of no
  // table at 6; the cell spans table columns 1 and 2.
  for (bool textEdgeAt6 : {false, true}) {
    CSheetFixture fixture;
    auto builder = fixture.Builder();
    for (int j = 0; j <= 8; ++j) {
      CSheetLine line{{}, 10.0f * static_cast<float>(j), kBoundary};
      if (j == 3 || j == 4 || j == 5 || j == 7) line = RuleOf(0, line.position);
      if (j == 6 && textEdgeAt6) line = {{{0, {9}}}, line.position, kTextEdge};
      builder->columnLines.push_back(line);
    }
    const CSheetTableSpan span{3, 0, 6, 0};
    builder->AddCellMerges(span, 0, 9, 0, 4, 2, true);
    const std::vector<MergeTuple> expected =
        textEdgeAt6 ? std::vector<MergeTuple>{{4, 0, 5, 0}} : std::vector<MergeTuple>{{4, 0, 6, 0}};
    EXPECT_EQ(MergesOf(*builder), expected) << textEdgeAt6;
  }
  // A cell of one column with no cut gives no run.
  CSheetFixture fixture;
  auto builder = fixture.Builder();
  for (int j = 0; j <= 4; ++j) builder->columnLines.push_back(RuleOf(0, 10.0f * static_cast<float>(j)));
  builder->AddCellMerges({0, 0, 3, 0}, 0, 1, 0, 1, 1, true);
  EXPECT_TRUE(builder->merges.empty());
}

TEST(SheetBuilder, TextOfAPlainCellGridCutsItsTableCell) {
  struct Case {
    const char* what;
    std::vector<std::vector<Word>> lines;
    size_t textEdges;
  };
  // One table cell from (100, 100) to (300, 300).
  const Case cases[] = {
      {"one block", {{{L"a", 110, 250, 150, 260}}}, 0},
      {"two lines in one column", {{{L"a", 110, 250, 150, 260}}, {{L"b", 110, 200, 150, 210}}}, 0},
      {"two lines of two columns",
       {{{L"a", 110, 250, 150, 260}}, {{L"b", 200, 250, 240, 260}}, {{L"c", 110, 200, 150, 210}},
        {{L"d", 200, 200, 240, 210}}},
       2},
  };
  for (const Case& c : cases) {
    CSheetFixture fixture;
    fixture.Table({100, 300}, {100, 300});
    for (const auto& line : c.lines) fixture.Line(line);
    auto builder = fixture.Builder();
    builder->CollectTextBlocks();
    builder->ProcessTableCells();
    size_t edges = 0;
    for (const auto* lines : {&builder->rowLines, &builder->columnLines}) {
      for (const CSheetLine& l : *lines) {
        EXPECT_EQ(l.kind, kTextEdge) << c.what;
        EXPECT_TRUE(HasLineOwner(l.owners, 0, 0)) << c.what;
        ++edges;
      }
    }
    EXPECT_EQ(edges, c.textEdges) << c.what;
  }
}

TEST(SheetBuilder, FramesAtQuarterTurnsGiveBlocksAndOthersNone) {
  struct Case {
    int32_t rotation;
    size_t blocks;
  };
  for (const Case& c : {Case{0, 1}, Case{90, 1}, Case{180, 1}, Case{270, 1}, Case{-90, 1}, Case{45, 0}}) {
    CSheetFixture fixture;
    fixture.Line({{L"a", 100, 100, 120, 110}}, fixture.RotatedFrame(c.rotation));
    auto builder = fixture.Builder();
    builder->CollectTextBlocks();
    EXPECT_EQ(builder->textBlocks.size(), c.blocks) << c.rotation;
  }
}

TEST(SheetBuilder, BlocksArePartitionedByThePageBoxAndTheTables) {
  CSheetFixture fixture;
  CTextLine* inside = fixture.Line({{L"in", 110, 110, 130, 120}});
  CTextLine* crossing = fixture.Line({{L"across", 180, 110, 240, 120}});
  CTextLine* outside = fixture.Line({{L"off", 601, 110, 621, 120}});
  // Mostly on the page: its centre is inside, so it is kept.
  CTextLine* overEdge = fixture.Line({{L"over", 590, 110, 606, 120}});
  CTextLine* belowEdge = fixture.Line({{L"low", 300, -3, 330, 7}});
  CTextLine* touching = fixture.Line({{L"edge", 100, 100, 120, 105}});
  // A block's rectangle becomes the union of its words.
  CTextLine* twoWords = fixture.Line({{L"x", 400, 400, 410, 410}, {L"y", 413, 395, 423, 405}});
  fixture.Table({100, 200}, {100, 200});
  auto builder = fixture.Builder();
  builder->CollectTextBlocks();
  EXPECT_EQ(twoWords->rect, CPdfiumRect::FromLRBT(400, 423, 395, 410));
  EXPECT_EQ(builder->textBlocks, (std::vector<CTextLine*>{inside, crossing, overEdge, belowEdge, touching, twoWords}));
  EXPECT_EQ(builder->tableBlocks.at(0), (std::vector<CTextLine*>{inside, crossing, touching}));
  EXPECT_EQ(builder->freeBlocks, (std::vector<CTextLine*>{crossing, belowEdge, twoWords, overEdge}));
  (void)outside;
}

// Free text away from tables is read as cells: a line is cut at a column
// gap (wider than the words are high, or narrower than a word space right
// after a number), and lines a word space apart are one phrase unless the
// first ends in a number. The page's own lines keep their words.
TEST(SheetBuilder, FreeLinesAreCutAtColumnGapsAndJoinedAtWordSpaces) {
  struct Case {
    const char* what;
    std::vector<std::vector<sheet_test::Word>> lines;
    std::vector<std::wstring> blocks;
  };
  const Case cases[] = {
      {"column gap",
       {{{L"Attachment", 100, 100, 150, 110}, {L"40", 162, 100, 172, 110}, {L"243.86", 184, 100, 214, 110}}},
       {L"Attachment", L"40", L"243.86"}},
      {"word spaces", {{{L"Unit", 100, 100, 120, 110}, {L"price", 123, 100, 148, 110}}}, {L"Unit price"}},
      {"tight after a number", {{{L"-1,000.5", 100, 100, 140, 110}, {L"item", 141, 100, 160, 110}}},
       {L"-1,000.5", L"item"}},
      {"tight after a word", {{{L"item", 100, 100, 120, 110}, {L"s", 121, 100, 125, 110}}}, {L"item s"}},
      {"lines a space apart", {{{L"item", 100, 100, 120, 110}}, {{L"7", 123, 100, 128, 110}}}, {L"item 7"}},
      {"after a number", {{{L"12", 100, 100, 110, 110}}, {{L"apples", 113, 100, 140, 110}}}, {L"12", L"apples"}},
      {"other rows", {{{L"item", 100, 100, 120, 110}}, {{L"7", 123, 80, 128, 90}}}, {L"item", L"7"}},
  };
  for (const Case& c : cases) {
    CSheetFixture fixture;
    std::vector<CTextLine*> lines;
    for (const auto& words : c.lines) lines.push_back(fixture.Line(words));
    auto builder = fixture.Builder();
    builder->CollectTextBlocks();
    std::vector<std::wstring> texts;
    for (const CTextLine* block : builder->freeBlocks) {
      std::wstring text;
      for (const auto& word : block->words) text += (text.empty() ? L"" : L" ") + word->text;
      texts.push_back(text);
    }
    std::sort(texts.begin(), texts.end());
    std::vector<std::wstring> wanted = c.blocks;
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(texts, wanted) << c.what;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]->words.size(), c.lines[i].size()) << c.what;
  }
}

TEST(SheetBuilder, DrawingsAreShapesAwayFromTextAndNeverStraightSegments) {
  CSheetFixture fixture;
  fixture.Line({{L"text", 100, 700, 200, 712}});
  CPathElement* farBox = fixture.Path(CPdfiumRect::FromLRBT(300, 400, 300, 400), 0xFF0000);
  CPathElement* farLine = fixture.Path(CPdfiumRect::FromLRBT(300, 400, 200, 200), -1, 1.0f, true);
  CPathElement* boxUnderText = fixture.Path(CPdfiumRect::FromLRBT(90, 210, 695, 715), 0x00FF00);
  auto builder = fixture.Builder();
  builder->Run();
  ASSERT_EQ(builder->drawings.size(), 1u);
  EXPECT_EQ(builder->freePaths.size(), 2u);
  EXPECT_EQ(builder->freePaths[0].get(), farLine);
  EXPECT_EQ(builder->freePaths[1].get(), boxUnderText);
  // Drawings reach a cell of the grid.
  ASSERT_EQ(builder->sheetGrid->drawingAnchors.size(), 1u);
  EXPECT_EQ(builder->sheetGrid->drawingAnchors[0].object, farBox);
}

TEST(SheetBuilder, WithoutTheOptionsNoGraphicsAreSetApart) {
  CSheetFixture fixture;
  fixture.Line({{L"text", 100, 700, 200, 712}});
  fixture.Line({{L"over", 100, 300, 150, 312}});
  fixture.Picture(CPdfiumRect::FromLRBT(90, 300, 250, 350));
  fixture.Path(CPdfiumRect::FromLRBT(300, 400, 400, 500), 0xFF0000);
  fixture.Table({300, 400, 500}, {100, 150, 200});
  auto builder = fixture.Builder();
  builder->SetSeparateGraphics(false);
  builder->SetIncludePictures(false);
  builder->Run();
  EXPECT_TRUE(builder->pictures.empty());
  EXPECT_TRUE(builder->blocksOverPictures.empty());
  EXPECT_TRUE(builder->freePaths.empty());
  EXPECT_TRUE(builder->drawings.empty());
  EXPECT_TRUE(builder->tablePictures.empty());
  EXPECT_TRUE(builder->tablePaths.empty());
  EXPECT_TRUE(builder->sheetGrid->pictureAnchors.empty());
  // The table's lines are still there.
  EXPECT_EQ(builder->sheetGrid->tableRanges.size(), 1u);
}

TEST(SheetBuilder, FreeTextSplitsIntoLoneBlocksAndGridBlocks) {
  {
    // Three lines one below the other, one block each: all lone; the
    // column lines are 0 and the page width.
    CSheetFixture fixture;
    for (float y : {700.0f, 650.0f, 600.0f}) fixture.Line({{L"line", 100, y, 300, y + 12}});
    auto builder = fixture.Builder();
    builder->Run();
    EXPECT_EQ(builder->loneBlocks.size(), 3u);
    EXPECT_TRUE(builder->gridBlocks.empty());
    EXPECT_EQ(Positions(builder->columnLines), (std::vector<float>{0, 600}));
    // Each goes to its row's first cell with its indent, and the rows are
    // wide text rows.
    const CSheetGrid& grid = *builder->sheetGrid;
    size_t placed = 0;
    for (const auto& row : grid.cells) {
      if (row[0].blocks.empty()) continue;
      ++placed;
      EXPECT_EQ(row[0].gaps, std::vector<float>{100.0f});
    }
    EXPECT_EQ(placed, 3u);
    EXPECT_EQ(grid.wideTextRows.size(), 3u);
  }
  {
    CSheetFixture fixture;
    fixture.Line({{L"left", 100, 700, 150, 712}});
    fixture.Line({{L"right", 300, 700, 350, 712}});
    auto builder = fixture.Builder();
    builder->Run();
    EXPECT_TRUE(builder->loneBlocks.empty());
    EXPECT_EQ(builder->gridBlocks.size(), 2u);
    EXPECT_EQ(builder->columnLines.front().position, 0.0f);
  }
}

// Lines less than kLineMergeDistance apart become one, so text less tall
// than that keeps one of its two row lines: the last (or first) text of
// the page still gets a row of its own and reaches a cell, on a page of
// body text and on a page holding nothing else.
TEST(SheetBuilder, TextLessTallThanTheLineMergeDistanceAtThePageEdgesGetsARow) {
  const struct {
    const char* what;
    bool body;
    float bottom;
  } cases[] = {{"footer under body text", true, 1.0f},
               {"header over body text", true, 796.0f},
               {"footer alone", false, 1.0f}};
  for (const auto& c : cases) {
    CSheetFixture fixture;
    if (c.body) fixture.Line({{L"body", 100, 400, 300, 412}});
    CTextLine* small = fixture.Line({{L"tiny", 10, c.bottom, 40, c.bottom + 1.5f}});
    auto builder = fixture.Builder();
    builder->Run();
    size_t found = 0;
    for (const auto& row : builder->sheetGrid->cells) {
      for (const CSheetCell& cell : row) found += std::count(cell.blocks.begin(), cell.blocks.end(), small);
    }
    EXPECT_EQ(found, 1u) << c.what;
  }
}

// A builder with a grid of the given line positions filled by FillSheetGrid.
struct HandGrid {
  CSheetFixture fixture;
  std::unique_ptr<CSheetTableBuilder> builder = fixture.Builder();
  HandGrid(const std::vector<float>& rows, const std::vector<float>& columns) {
    for (float p : rows) builder->rowLines.push_back({{}, p, kBoundary});
    for (float p : columns) builder->columnLines.push_back({{}, p, kBoundary});
  }
  CSheetGrid& Fill() {
    builder->FillSheetGrid();
    return *builder->sheetGrid;
  }
};

TEST(SheetBuilder, TheGridTakesItsShapeFromTheLines) {
  {
    HandGrid g({}, {0, 100});
    const CSheetGrid& grid = g.Fill();
    EXPECT_EQ(grid.rows, 0u);
    EXPECT_TRUE(grid.cells.empty());
    EXPECT_EQ(g.builder->columnLines.size(), 2u);
    EXPECT_EQ(g.fixture.page().sheetGrid.get(), &grid);
  }
  {
    HandGrid g({0, 50}, {});
    const CSheetGrid& grid = g.Fill();
    EXPECT_EQ(grid.rows, 1u);
    EXPECT_EQ(grid.columns, 1u);
    EXPECT_EQ(grid.columnWidths, std::vector<float>{600.0f});
  }
  {
    HandGrid g({0, 20, 50}, {0, 10, 30, 60});
    const CSheetGrid& grid = g.Fill();
    EXPECT_EQ(grid.rows, 2u);
    EXPECT_EQ(grid.columns, 3u);
    EXPECT_EQ(grid.rowHeights, (std::vector<float>{20, 30}));
    EXPECT_EQ(grid.columnWidths, (std::vector<float>{10, 20, 30}));
  }
}

TEST(SheetBuilder, MergesAndTableRangesAreHandedOverOneBased) {
  HandGrid g({0, 10, 20, 30, 40, 50, 60}, {0, 10, 20, 30, 40, 50});
  g.builder->merges = {{1, 2, 1, 5}, {0, 0, 2, 0}, {3, 1, 4, 1}};
  g.builder->tableSpans = {{1, 2, 3, 4}, {2, 2, 2, 2}};
  g.builder->freeTextRows = {};
  const CSheetGrid& grid = g.Fill();
  std::vector<MergeTuple> merges;  // first row, first column, last row, last column
  for (const auto& m : grid.mergeRanges) merges.emplace_back(m.firstRow, m.firstColumn, m.lastRow, m.lastColumn);
  EXPECT_EQ(merges, (std::vector<MergeTuple>{{3, 2, 6, 2}, {1, 1, 1, 3}, {2, 4, 2, 5}}));
  ASSERT_EQ(grid.tableRanges.size(), 1u);
  const CSheetGridTable& t = grid.tableRanges[0];
  EXPECT_EQ(std::make_tuple(t.firstColumn, t.firstRow, t.lastColumn, t.lastRow), std::make_tuple(2u, 3u, 4u, 5u));
}

TEST(SheetBuilder, AMergeWithinARowOfFreeTextIsKeptOnlyInsideATable) {
  for (bool insideTable : {false, true}) {
    CSheetFixture fixture;
    // Two free blocks on one line give a row of free text.
    fixture.Line({{L"left", 100, 700, 150, 712}});
    fixture.Line({{L"right", 300, 700, 350, 712}});
    auto builder = fixture.Builder();
    builder->CollectTextBlocks();
    builder->AddTextLines(builder->freeBlocks, 0, kWholeTable, kWholeTable);
    builder->AddTableEdgeLines();
    const uint64_t row = 0;
    builder->merges = {{0, row, 1, row}};
    if (insideTable) builder->tableSpans = {{0, 0, 1, 0}};
    builder->FillSheetGrid();
    ASSERT_EQ(builder->freeTextRows.size(), 2u);
    EXPECT_EQ(builder->freeTextRows[0], row);
    EXPECT_EQ(builder->sheetGrid->mergeRanges.size(), insideTable ? 1u : 0u) << insideTable;
  }
}

TEST(SheetBuilder, TextRunningOutOfItsRowByMoreThanAFifthMergesDown) {
  // Rows of 20 between device y 0, 20, 40, 60; one column. A block of
  // device height 20 in row 0 whose lower edge lies at `lower`.
  struct Case {
    const char* what;
    float lower;  // device y of the first block's lower edge
    bool upwardsOnly;
    std::vector<MergeTuple> merges;
  };
  const Case cases[] = {
      {"more than a fifth below", 24.5f, false, {{0, 0, 0, 1}}},
      {"exactly a fifth below", 24.0f, false, {}},
      {"only upwards in the first row", 0.0f, true, {}},
  };
  for (const Case& c : cases) {
    HandGrid g({0, 20, 40, 60}, {0, 100});
    CTextLine* block = c.upwardsOnly ? g.fixture.Line({{L"a", 10, 800 - 18, 50, 800 + 6}})
                                     : g.fixture.Line({{L"a", 10, 800 - c.lower, 50, 800 - (c.lower - 20)}});
    g.builder->freeBlocks = {block};
    g.builder->gridBlocks = {block};
    const CSheetGrid& grid = g.Fill();
    EXPECT_EQ(MergesOf(*g.builder), c.merges) << c.what;
    if (!c.merges.empty()) {
      EXPECT_TRUE(grid.cells[1][0].blocks.empty()) << c.what;
    }
  }
  // Down from the first row, up from the third: one merge of three rows.
  HandGrid g({0, 20, 40, 60}, {0, 100});
  CTextLine* first = g.fixture.Line({{L"a", 10, 800 - 30, 50, 800 - 5}});
  CTextLine* third = g.fixture.Line({{L"c", 10, 800 - 58, 50, 800 - 32}});
  g.builder->freeBlocks = g.builder->gridBlocks = {first, third};
  const CSheetGrid& grid = g.Fill();
  EXPECT_EQ(MergesOf(*g.builder), (std::vector<MergeTuple>{{0, 0, 0, 2}}));
  EXPECT_EQ(grid.cells[0][0].blocks, (std::vector<CTextLine*>{first, third}));
}

TEST(SheetBuilder, AFilledPathColoursAFreeCellItCoversForMoreThanHalf) {
  struct Case {
    const char* what;
    float right;  // of the path over a cell from x 0 to 100
    int64_t fill;
    float alpha;
    uint32_t colour;
  };
  const Case cases[] = {
      {"red over more than half", 60, 0xFF0000, 1.0f, 0xFFFF0000},
      {"red over exactly half", 50, 0xFF0000, 1.0f, 0xFFFFFFFF},
      {"half transparent blue", 80, 0x0000FF, 0.5f, 0x800000FF},
      {"black stops the search", 100, 0x000000, 1.0f, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    HandGrid g({0, 20}, {0, 100});
    // Device rows 0..20 are page y 780..800.
    g.fixture.Path(CPdfiumRect::FromLRBT(0, c.right, 780, 800), c.fill, c.alpha);
    g.builder->freePaths.push_back(g.fixture.page().pathElements.back());
    if (c.fill == 0) {
      // A red path after the black one is never looked at.
      g.fixture.Path(CPdfiumRect::FromLRBT(0, 100, 780, 800), 0xFF0000);
      g.builder->freePaths.push_back(g.fixture.page().pathElements.back());
    }
    const CSheetGrid& grid = g.Fill();
    EXPECT_EQ(grid.cells[0][0].fillColor, c.colour) << c.what;
    // A coloured cell is framed on every side in black.
    if (c.colour != 0xFFFFFFFF) {
      EXPECT_TRUE(grid.cells[0][0].leftBorder.drawn && grid.cells[0][0].bottomBorder.drawn) << c.what;
    }
  }
}

TEST(SheetBuilder, ATableCellsFillAndBordersReachEverySheetCellItCovers) {
  CSheetFixture fixture;
  CTableGrid* table = fixture.Table({100, 200, 300}, {100, 150, 200});
  table->grid->cells[0].fillColor = 0xFF808080;  // the lower-left cell
  auto builder = fixture.Builder();
  builder->Run();
  const CSheetGrid& grid = *builder->sheetGrid;
  ASSERT_EQ(grid.rows, 2u);
  ASSERT_EQ(grid.columns, 2u);
  const CSheetCell& grey = grid.cells[1][0];  // the lower row on the displayed page
  EXPECT_EQ(grey.fillColor, 0xFF808080u);
  EXPECT_EQ(grey.borderSides, 1u | 2u | 4u | 8u);
  for (const CGridBorder* b : {&grey.leftBorder, &grey.topBorder, &grey.rightBorder, &grey.bottomBorder}) {
    EXPECT_TRUE(b->drawn);
    EXPECT_EQ(b->color, 0xFF000000u);
    EXPECT_EQ(b->width, 1.0f);
  }
  EXPECT_EQ(grid.cells[0][0].fillColor, 0xFFFFFFFFu);
}

TEST(SheetBuilder, AFreePictureIsAnchoredOnceAtItsUpperLeftCorner) {
  HandGrid g({0, 20, 40}, {0, 50, 100});
  // Upper-left corner at device (50, 20), the corner of all four cells.
  g.fixture.Picture(CPdfiumRect::FromLRBT(50, 90, 740, 780));
  g.builder->pictures = g.fixture.page().pictureElements;
  const CSheetGrid& grid = g.Fill();
  ASSERT_EQ(grid.pictureAnchors.size(), 1u);
  const CSheetAnchor& a = grid.pictureAnchors[0];
  EXPECT_EQ(std::make_tuple(a.row, a.column, a.offsetY, a.offsetX), std::make_tuple(0u, 0u, 20.0f, 50.0f));
  EXPECT_FALSE(g.builder->pictures[0]);
}

TEST(SheetBuilder, ACoveredCellOfAMergeTakesNoTextAndTheTopLeftCellTakesTheMerge) {
  HandGrid g({0, 20, 40}, {0, 50, 100});
  CTextLine* lowerRight = g.fixture.Line({{L"x", 60, 800 - 35, 80, 800 - 25}});
  g.builder->freeBlocks = g.builder->gridBlocks = {lowerRight};
  g.builder->merges = {{0, 0, 1, 1}};
  const CSheetGrid& grid = g.Fill();
  EXPECT_EQ(grid.cells[0][0].blocks, std::vector<CTextLine*>{lowerRight});
  EXPECT_EQ(grid.cells[0][0].rect, CPdfiumRect::FromLRBT(0, 100, 0, 40));
  EXPECT_TRUE(grid.cells[1][1].blocks.empty());
}

TEST(SheetBuilder, ATableBlockGoesIntoEachCellItsWordsReachOncePerCell) {
  CSheetFixture fixture;
  fixture.Table({100, 200, 300}, {100, 200});
  // Two overlapping tables list the block twice.
  fixture.Table({100, 200, 300}, {100, 200});
  CTextLine* block = fixture.Line({{L"left", 110, 140, 150, 150}, {L"right", 210, 140, 250, 150}});
  auto builder = fixture.Builder();
  builder->Run();
  const CSheetGrid& grid = *builder->sheetGrid;
  size_t cells = 0;
  for (const auto& row : grid.cells) {
    for (const CSheetCell& cell : row) {
      if (cell.blocks.empty()) continue;
      EXPECT_EQ(cell.blocks, std::vector<CTextLine*>{block});
      ++cells;
    }
  }
  EXPECT_EQ(cells, 2u);
}

}  // namespace

namespace {

// The sheet column whose left line lies at device x, or -1.
int64_t ColumnAt(const CSheetTableBuilder& b, float x) {
  for (size_t j = 0; j < b.columnLines.size(); ++j) {
    if (b.columnLines[j].position == x) return static_cast<int64_t>(j);
  }
  return -1;
}

// The sheet cell holding `block`; false when none or several do.
bool CellOf(const CSheetGrid& grid, const CTextLine* block, uint64_t* row, uint64_t* column) {
  size_t found = 0;
  for (uint64_t r = 0; r < grid.rows; ++r) {
    for (uint64_t c = 0; c < grid.columns; ++c) {
      const auto& blocks = grid.cells[r][c].blocks;
      if (std::find(blocks.begin(), blocks.end(), block) == blocks.end()) continue;
      *row = r;
      *column = c;
      ++found;
    }
  }
  return found == 1;
}

}  // namespace

TEST(SheetBuilder, CellsCutOnlyByAnotherTablesColumnsAreNotMergedAndKeepOneColumn) {
  // Two tables stacked on one page; each one's inner column edge cuts the
  // other's cells: the upper's at x 200, the lower's at x 130.
  for (bool lowerSpans : {false, true}) {
    CSheetFixture fixture;
    fixture.Table({100, 200, 300}, {600, 650, 700});
    fixture.Table({100, 130, 300}, {300, 350, 400}, lowerSpans ? std::vector<Span>{{0, 0, 1, 2}} : std::vector<Span>{});
    // Upper table, left column: a header at its left, a number at its right.
    CTextLine* head = fixture.Line({{L"Head", 104, 680, 124, 690}});
    CTextLine* number = fixture.Line({{L"12", 180, 630, 196, 640}});
    // Lower table, right column of its upper row, near that column's left.
    CTextLine* lower = fixture.Line({{L"low", 135, 380, 155, 390}});
    auto builder = fixture.Builder();
    builder->Run();
    const CSheetGrid& grid = *builder->sheetGrid;
    const int64_t at100 = ColumnAt(*builder, 100), at130 = ColumnAt(*builder, 130), at200 = ColumnAt(*builder, 200);
    ASSERT_GE(at100, 0);
    ASSERT_EQ(at130, at100 + 1);
    ASSERT_EQ(at200, at100 + 2);
    // The upper table's left column is one sheet column, the wider piece.
    uint64_t hr, hc, nr, nc, lr, lc;
    ASSERT_TRUE(CellOf(grid, head, &hr, &hc));
    ASSERT_TRUE(CellOf(grid, number, &nr, &nc));
    EXPECT_EQ(hc, static_cast<uint64_t>(at130)) << lowerSpans;
    EXPECT_EQ(nc, hc);
    EXPECT_EQ(nr, hr + 1);
    // Its area is the whole table cell, for the words and the alignment.
    EXPECT_EQ(grid.cells[hr][hc].rect.left, 100.0f);
    EXPECT_EQ(grid.cells[hr][hc].rect.right, 200.0f);
    EXPECT_TRUE(grid.cells[hr][static_cast<size_t>(at100)].blocks.empty());
    ASSERT_TRUE(CellOf(grid, lower, &lr, &lc));
    if (!lowerSpans) {
      // Lower right column: 130 to 200 and the wider 200 to 300.
      EXPECT_EQ(lc, static_cast<uint64_t>(at200));
      EXPECT_TRUE(grid.mergeRanges.empty());
      continue;
    }
    // A cell spanning both of its table's columns is merged over the
    // other table's line too: the page's only merge.
    ASSERT_EQ(grid.mergeRanges.size(), 1u);
    const CSheetGridMerge& m = grid.mergeRanges[0];
    EXPECT_EQ(m.firstRow, m.lastRow);
    EXPECT_EQ(m.firstColumn, static_cast<uint64_t>(at100) + 1);
    EXPECT_EQ(m.lastColumn, static_cast<uint64_t>(at100) + 3);
  }
}

TEST(SheetBuilder, FreeTextAlignedInAColumnOfFreeTextIsNotTakenAsCentredOverATable) {
  // A table 100..300 with an inner rule at 150, and below it free rows.
  for (bool aligned : {false, true}) {
    CSheetFixture fixture;
    fixture.Table({100, 150, 200, 300}, {600, 650, 700});
    fixture.Line({{L"a", 110, 680, 130, 690}, {L"b", 160, 680, 190, 690}, {L"c", 210, 680, 290, 690}});
    fixture.Line({{L"d", 110, 630, 130, 640}, {L"e", 160, 630, 190, 640}, {L"f", 210, 630, 290, 640}});
    // Centred over the columns 100..200; with `aligned` a free text of
    // the next row starts at its left.
    fixture.Line({{L"Total", 130, 500, 170, 510}});
    if (aligned) fixture.Line({{L"Other", 130, 480, 160, 490}});
    auto builder = fixture.Builder();
    builder->Run();
    EXPECT_EQ(builder->sheetGrid->mergeRanges.size(), aligned ? 0u : 1u) << aligned;
  }
}

TEST(SheetBuilder, ACellCutAcrossByAnotherTableAndDownByItsOwnTableMergesItsRowsInItsWidestColumn) {
  // The upper table's right cell holds two lines of two columns, whose
  // row cut splits the table's row; the lower table's edge at x 130 cuts
  // the upper table's left cell across.
  CSheetFixture fixture;
  fixture.Table({100, 200, 400}, {600, 700});
  fixture.Table({100, 130, 400}, {300, 400});
  fixture.Line({{L"a", 210, 670, 240, 680}});
  fixture.Line({{L"b", 310, 670, 340, 680}});
  fixture.Line({{L"c", 210, 620, 240, 630}});
  fixture.Line({{L"d", 310, 620, 340, 630}});
  CTextLine* left = fixture.Line({{L"L", 170, 645, 190, 655}});
  auto builder = fixture.Builder();
  builder->Run();
  const CSheetGrid& grid = *builder->sheetGrid;
  const int64_t at130 = ColumnAt(*builder, 130);
  ASSERT_GE(at130, 0);
  ASSERT_EQ(grid.mergeRanges.size(), 1u);
  const CSheetGridMerge& m = grid.mergeRanges[0];
  EXPECT_EQ(m.firstColumn, static_cast<uint64_t>(at130) + 1);
  EXPECT_EQ(m.lastColumn, m.firstColumn);
  EXPECT_EQ(m.lastRow, m.firstRow + 1);
  uint64_t r, c;
  ASSERT_TRUE(CellOf(grid, left, &r, &c));
  EXPECT_EQ(r + 1, m.firstRow);
  EXPECT_EQ(c, static_cast<uint64_t>(at130));
}

namespace {

// A table of aligned text (3 rows, edges 298, 342.5, 405 and 447) with
// running text beside it and ten lines of running text below it that
// cover the gaps between its columns; `second` is its second row. Below
// the table, a row its reading left out ("Later" and "0.99", lined up
// with its columns), and at the end a line of running text in two pieces
// a sentence space apart, the second starting right of the edge at 405.
void PlaceTableOverRunningText(CSheetFixture& fixture, const std::vector<Word>& second) {
  for (float y = 700; y > 480; y -= 15) {
    fixture.Line({{L"left", 50, y, 80, y + 10}, {L"column", 83, y, 120, y + 10}, {L"text", 123, y, 250, y + 10}});
  }
  fixture.Line({{L"Method", 300, 700, 335, 710}, {L"Precision", 350, 700, 395, 710}, {L"Recall", 415, 700, 445, 710}});
  fixture.Line(second);
  fixture.Line({{L"Ours", 300, 670, 322, 680}, {L"0.94", 375, 670, 395, 680}, {L"0.92", 425, 670, 445, 680}});
  fixture.Line({{L"Later", 300, 655, 330, 665}, {L"0.99", 425, 655, 445, 665}});
  fixture.Line({{L"said", 300, 490, 340, 500}, {L"so.", 343, 490, 401, 500}});
  fixture.Line({{L"Then", 407, 490, 440, 500}, {L"more", 443, 490, 540, 500}});
  for (int k = 0; k < 10; ++k) {
    const float y = 640.0f - 15.0f * static_cast<float>(k);
    if (k % 2 == 0) {
      fixture.Line({{L"alpha", 300, y, 330, y + 10},
                    {L"beta", 333, y, 360, y + 10},
                    {L"gamma", 363, y, 400, y + 10},
                    {L"delta", 403, y, 430, y + 10},
                    {L"epsilon", 433, y, 470, y + 10},
                    {L"zeta", 473, y, 540, y + 10}});
    } else {
      fixture.Line({{L"one", 300, y, 340, y + 10},
                    {L"two", 343, y, 380, y + 10},
                    {L"three", 383, y, 420, y + 10},
                    {L"four", 423, y, 460, y + 10},
                    {L"five", 463, y, 540, y + 10}});
    }
  }
}

}  // namespace

TEST(SheetBuilder, ATableOfAlignedTextGivesColumnLinesThatCutNoPhrase) {
  const std::vector<Word> plain = {
      {L"Baseline", 300, 685, 338, 695}, {L"0.81", 375, 685, 395, 695}, {L"0.77", 425, 685, 445, 695}};
  const std::vector<Word> through = {
      {L"Baseline", 300, 685, 338, 695}, {L"run", 341, 685, 360, 695}, {L"0.77", 425, 685, 445, 695}};
  struct Case {
    const char* what;
    bool table;
    std::vector<Word> second;
    bool methodLine, recallLine;  // a line in the gap before Precision; before Recall
  };
  const Case cases[] = {
      {"no text table: the running text below hides both gaps", false, plain, false, false},
      {"a text table's inner edges become lines", true, plain, true, true},
      {"an edge through a phrase of the rows is no line", true, through, false, true},
  };
  for (const Case& c : cases) {
    CSheetFixture fixture;
    PlaceTableOverRunningText(fixture, c.second);
    auto builder = fixture.Builder();
    // Device space: the rows from y 88 to 132.
    if (c.table) builder->AddTextTable({88.0f, 132.0f, {298.0f, 342.5f, 405.0f, 447.0f}});
    builder->Run();
    const std::vector<float> lines = Positions(builder->columnLines);
    auto lineIn = [&](float from, float to) {
      return std::any_of(lines.begin(), lines.end(), [&](float x) { return from < x && x < to; });
    };
    EXPECT_EQ(lineIn(335.0f, 350.0f), c.methodLine) << c.what;
    EXPECT_EQ(lineIn(395.0f, 415.0f), c.recallLine) << c.what;
    // The running text stays whole: one block of all its words.
    const CSheetGrid& grid = *fixture.page().sheetGrid;
    size_t whole = 0;
    for (const auto& row : grid.cells) {
      for (const CSheetCell& cell : row) {
        for (const CTextLine* block : cell.blocks) {
          if (block->words.size() == 6 && block->words.front()->text == L"alpha") ++whole;
          if (block->words.size() == 5 && block->words.front()->text == L"one") ++whole;
        }
      }
    }
    EXPECT_EQ(whole, 10u) << c.what;
    // Where each first word's block went.
    auto cellOf = [&](const std::wstring& text) {
      for (uint64_t r = 0; r < grid.rows; ++r) {
        for (uint64_t k = 0; k < grid.columns; ++k) {
          for (const CTextLine* block : grid.cells[r][k].blocks) {
            if (block->words.front()->text == text) return std::make_pair(r, k);
          }
        }
      }
      return std::make_pair(grid.rows, grid.columns);
    };
    // The row left out keeps the table's columns; the two pieces of the
    // running line share one cell.
    EXPECT_EQ(cellOf(L"0.99").second, cellOf(L"0.77").second) << c.what;
    EXPECT_EQ(cellOf(L"Later").second, cellOf(L"Method").second) << c.what;
    EXPECT_EQ(cellOf(L"Then"), cellOf(L"said")) << c.what;
    EXPECT_LT(cellOf(L"said").first, grid.rows) << c.what;
  }
}
