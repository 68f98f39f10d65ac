// Table regions split into tables of cells: columns where no row's words
// cross a wide gap or a vertical rule, a table per run of rows without a
// wide vertical gap, cells row by row, and each cell a block of its own
// words' characters.

#include <gtest/gtest.h>

#include "platform/ocr/ocr_table_cells.h"
#include "platform/ocr/ocr_text.h"

namespace {

using namespace ocr;

struct Placed {
  int32_t left;
  int32_t right;
  std::wstring text;
};

struct Row {
  int32_t top;
  std::vector<Placed> words;
};

// A text block as Tesseract's reader makes it: one paragraph, a line per
// row 40 pixels high, characters spread over their word, words and lines
// ending in a space and a line break.
OcrBlockModel Region(const std::vector<Row>& rows) {
  OcrBlockModel block;
  block.rotation = 0;
  block.layout = 1;
  OcrParagraphModel paragraph;
  paragraph.fonts = {OcrFont{L"Sans", 200, false, false, 0}, OcrFont{L"Serif", 240, true, false, 0}};
  for (const Row& row : rows) {
    OcrLineModel line;
    line.firstChar = static_cast<int32_t>(paragraph.chars.size());
    line.baseline = row.top + 32;
    line.box = OcrBox{row.words.front().left, row.top, row.words.back().right, row.top + 40};
    for (const Placed& placed : row.words) {
      if (&placed != &row.words.front()) paragraph.chars.push_back(OcrChar{L' ', OcrBox{}, 100, -1});
      OcrWordModel word;
      word.firstChar = static_cast<int32_t>(paragraph.chars.size());
      word.text = placed.text;
      word.box = OcrBox{placed.left, row.top, placed.right, row.top + 40};
      const int32_t units = static_cast<int32_t>(placed.text.size());
      for (int32_t c = 0; c < units; ++c) {
        int32_t from = placed.left + c * (placed.right - placed.left) / units;
        paragraph.chars.push_back(OcrChar{placed.text[c], OcrBox{from, row.top, from + 5, row.top + 40}, 80, 1});
      }
      paragraph.words.push_back(word);
    }
    paragraph.chars.push_back(OcrChar{L'\n', OcrBox{}, 100, -1});
    line.charCount = static_cast<int32_t>(paragraph.chars.size()) - line.firstChar;
    paragraph.lines.push_back(line);
  }
  block.paragraphs.push_back(std::move(paragraph));
  return block;
}

std::string CellText(const OcrBlockModel& cell) {
  std::wstring text;
  for (const OcrParagraphModel& paragraph : cell.paragraphs) {
    for (const OcrChar& c : paragraph.chars) text += c.code;
  }
  return OcrUtf8(text);
}

std::vector<std::vector<std::string>> Tables(const std::vector<OcrBlockModel>& tables) {
  std::vector<std::vector<std::string>> texts;
  for (const OcrBlockModel& table : tables) {
    EXPECT_EQ(table.type, kOcrBlockTable);
    texts.emplace_back();
    for (const OcrBlockModel& cell : table.cells) texts.back().push_back(CellText(cell));
  }
  return texts;
}

TEST(OcrTableCells, ColumnsFollowTheWordsAlignmentOverAllRows) {
  // Rows are 40 high: gaps of 30 pixels or more part phrases. "Unit price"
  // stays one cell; the third row's wide phrase joins the two right
  // columns in every row; the last row's single phrase spans the table
  // and leaves the columns alone; a row without a word in a column has no
  // cell there.
  const std::vector<Row> rows = {
      {100, {{100, 180, L"Unit"}, {195, 290, L"price"}, {500, 600, L"Share"}, {700, 760, L"Q1"}}},
      {160, {{100, 220, L"243.86"}, {500, 580, L"4.2%"}, {700, 770, L"9"}}},
      {220, {{100, 150, L"x"}, {520, 720, L"merged"}}},
      {280, {{130, 200, L"12"}, {710, 760, L"7"}}},
      {340, {{100, 250, L"Summary"}, {265, 760, L"total"}}},
  };
  std::vector<OcrBlockModel> tables = SplitTableRegion(Region(rows), {});
  EXPECT_EQ(Tables(tables), (std::vector<std::vector<std::string>>{{"Unit price\n", "Share Q1\n", "243.86\n",
                                                                    "4.2% 9\n", "x\n", "merged\n", "12\n", "7\n",
                                                                    "Summary total\n"}}));
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0].region.size(), 1u);
  EXPECT_EQ(tables[0].region[0].left, 100);
  EXPECT_EQ(tables[0].region[0].top, 100);
  EXPECT_EQ(tables[0].region[0].right, 770);
  EXPECT_EQ(tables[0].region[0].bottom, 380);

  // A cell is a text block of one paragraph of one line whose words keep
  // their boxes, characters (boxes, fonts) and the row's baseline.
  const OcrBlockModel& cell = tables[0].cells[0];
  EXPECT_EQ(cell.type, kOcrBlockText);
  ASSERT_EQ(cell.paragraphs.size(), 1u);
  const OcrParagraphModel& paragraph = cell.paragraphs[0];
  EXPECT_EQ(paragraph.fonts.size(), 2u);
  ASSERT_EQ(paragraph.lines.size(), 1u);
  EXPECT_EQ(paragraph.lines[0].firstChar, 0);
  EXPECT_EQ(paragraph.lines[0].charCount, static_cast<int32_t>(paragraph.chars.size()));
  EXPECT_EQ(paragraph.lines[0].baseline, 132);
  ASSERT_EQ(paragraph.words.size(), 2u);
  EXPECT_EQ(paragraph.words[1].firstChar, 5);
  EXPECT_EQ(paragraph.words[1].text, L"price");
  EXPECT_EQ(paragraph.chars[5].box.left, 195);
  EXPECT_EQ(paragraph.chars[5].font, 1);
  EXPECT_EQ(cell.region[0].left, 100);
  EXPECT_EQ(cell.region[0].right, 290);
  EXPECT_EQ(cell.region[0].top, 100);
  EXPECT_EQ(cell.region[0].bottom, 140);
}

TEST(OcrTableCells, AWideGapBetweenRowsStartsAnotherTable) {
  // Rows 20 apart; 300 pixels of nothing (more than twice the usual gap
  // and more than a row's height) part two tables, each with columns of
  // its own.
  const std::vector<Row> rows = {
      {100, {{100, 200, L"Item"}, {400, 450, L"Qty"}}},
      {160, {{100, 260, L"Attachment"}, {400, 440, L"40"}}},
      {220, {{100, 230, L"Border"}, {400, 440, L"28"}}},
      {560, {{130, 210, L"8704"}, {300, 380, L"4834"}, {500, 580, L"5688"}}},
      {620, {{130, 190, L"803"}, {300, 380, L"9317"}, {500, 580, L"5353"}}},
  };
  EXPECT_EQ(Tables(SplitTableRegion(Region(rows), {})),
            (std::vector<std::vector<std::string>>{
                {"Item\n", "Qty\n", "Attachment\n", "40\n", "Border\n", "28\n"},
                {"8704\n", "4834\n", "5688\n", "803\n", "9317\n", "5353\n"}}));
}

TEST(OcrTableCells, VerticalRulesPartCells) {
  // The words of each row are 20 pixels apart, too close to part them;
  // the first row's rule was read as a bar, the second's was found as a
  // line (from y 50 to 400) or not at all.
  const std::vector<Row> rows = {
      {100, {{100, 150, L"a"}, {160, 165, L"|"}, {175, 220, L"b"}}},
      {160, {{100, 150, L"c"}, {170, 220, L"d"}}},
  };
  struct Case {
    const char* name;
    std::vector<OcrSeparatorModel> rules;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {"ruled", {OcrSeparatorModel{kOcrSeparatorSolid, 160, 50, 161, 400}}, {"a\n", "b\n", "c\n", "d\n"}},
      {"rule above the rows", {OcrSeparatorModel{kOcrSeparatorSolid, 160, 0, 160, 90}}, {"a\n", "b\n", "c d\n"}},
      {"a horizontal rule", {OcrSeparatorModel{kOcrSeparatorSolid, 100, 180, 220, 181}}, {"a\n", "b\n", "c d\n"}},
      {"no rule", {}, {"a\n", "b\n", "c d\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tables(SplitTableRegion(Region(rows), c.rules)), (std::vector<std::vector<std::string>>{c.cells}));
  }
}

// A text block of one line of words, with its region.
OcrBlockModel Block(int32_t top, std::vector<Placed> words) {
  OcrBlockModel block = Region({{top, std::move(words)}});
  block.type = kOcrBlockText;
  const OcrLineModel& line = block.paragraphs[0].lines[0];
  block.region = {line.box};
  return block;
}

OcrBlockModel Rule(int32_t startX, int32_t startY, int32_t endX, int32_t endY) {
  OcrBlockModel block;
  block.type = kOcrBlockSeparator;
  block.separator = OcrSeparatorModel{kOcrSeparatorSolid, startX, startY, endX, endY};
  return block;
}

std::vector<std::string> BlockTexts(const OcrPageModel& page) {
  std::vector<std::string> texts;
  for (const OcrBlockModel& block : page.blocks) {
    if (block.type == kOcrBlockTable) {
      std::string all = "table:";
      for (const OcrBlockModel& cell : block.cells) all += " " + CellText(cell).substr(0, CellText(cell).size() - 1);
      texts.push_back(all);
    } else {
      texts.push_back(CellText(block).substr(0, CellText(block).size() - 1));
    }
  }
  return texts;
}

TEST(OcrTableCells, TheTextInsideAGridOfRulesBecomesATable) {
  // Rules at x 90, 300, 500 and y 90, 200, 260 (a grid of two rows of two
  // cells), whose ends stop a few pixels short of the rules they meet.
  // Tesseract read each cell as a block of its own (the first cell's two
  // lines as two), one of them with the rule between it and the next read
  // as a bar.
  OcrPageModel page;
  page.xDpi = page.yDpi = 300;
  page.blocks = {Block(20, {{100, 250, L"Before"}}),
                 Block(100, {{100, 200, L"Region"}}),
                 Block(100, {{310, 400, L"Q1"}}),
                 Block(150, {{100, 180, L"total"}}),
                 Block(300, {{100, 200, L"After"}}),
                 Block(210, {{100, 180, L"Region"}, {190, 210, L"1"}, {290, 295, L"|"}, {310, 420, L"65,629"}})};
  for (int32_t y : {90, 200, 260}) page.separatorBlocks.push_back(Rule(93, y, 497, y));
  for (int32_t x : {90, 300, 500}) page.separatorBlocks.push_back(Rule(x, 92, x, 258));
  struct Case {
    const char* name;
    size_t rules;
    std::vector<std::string> blocks;
  };
  const Case cases[] = {
      {"a grid", 6, {"Before", "table: Region total Q1 Region 1 65,629", "After"}},
      // Without the rule at x 500 the rules make one column: no grid.
      {"two rules down", 5, {"Before", "Region", "Q1", "total", "After", "Region 1 | 65,629"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OcrPageModel scan = page;
    scan.separatorBlocks.resize(c.rules);
    FindRuledTables(&scan);
    EXPECT_EQ(BlockTexts(scan), c.blocks);
  }
}

TEST(OcrTableCells, AHeaderRowRightAboveATableRegionJoinsIt) {
  // The region's rows are 60 apart from y 300; what stands above it is
  // joined only when it is one row of two phrases or more, within the
  // region's width and a row's height.
  struct Case {
    const char* name;
    std::vector<OcrBlockModel> above;
    size_t joined;
  };
  const Case cases[] = {
      {"a header of two blocks",
       {Block(240, {{100, 200, L"Item"}}), Block(242, {{400, 450, L"Qty"}, {460, 500, L"Unit"}})},
       2},
      {"one phrase: a caption", {Block(240, {{100, 180, L"Table"}, {190, 220, L"1:"}, {230, 300, L"Items"}})}, 0},
      {"wider than the region: a title", {Block(240, {{20, 200, L"Heading"}, {400, 450, L"text"}})}, 0},
      {"two rows up", {Block(140, {{100, 200, L"Item"}, {400, 450, L"Qty"}})}, 0},
      {"two rows above", {Block(190, {{100, 200, L"Item"}}), Block(240, {{400, 450, L"Qty"}})}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OcrPageModel page;
    page.blocks = c.above;
    OcrBlockModel region = Region({{300, {{100, 260, L"Attachment"}, {400, 440, L"40"}}},
                                   {360, {{100, 230, L"Border"}, {400, 440, L"28"}}}});
    region.region = {OcrBox{100, 300, 520, 400}};
    page.blocks.push_back(region);
    page.blocks.push_back(Block(500, {{100, 200, L"After"}}));
    std::vector<size_t> regions{c.above.size()};
    JoinTableHeaders(&page, &regions, {});
    EXPECT_EQ(page.blocks.size(), c.above.size() + 2 - c.joined);
    ASSERT_EQ(regions, std::vector<size_t>{c.above.size() - c.joined});
    std::vector<OcrBlockModel> tables = SplitTableRegion(page.blocks[regions[0]], {});
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].cells.size(), 4u + (c.joined ? 2u : 0u)) << "Item, Qty Unit";
    EXPECT_EQ(CellText(page.blocks.back()), "After\n");
  }
}

TEST(OcrTableCells, ARegionWithoutWordsHasNoTables) {
  EXPECT_TRUE(SplitTableRegion(OcrBlockModel{}, {}).empty());
  // Words of blanks only, and words without a box, are no words.
  OcrBlockModel blanks = Region({{100, {{100, 200, L" "}, {300, 300, L"x"}}}});
  EXPECT_TRUE(SplitTableRegion(blanks, {}).empty());
}

}  // namespace
