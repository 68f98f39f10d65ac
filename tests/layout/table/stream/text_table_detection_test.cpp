// The text-table stage on pages built by hand (page space, y up, 10-point
// words): aligned rows and columns become one table whose cells each hold
// one word's place, running text and text columns do not, rules move the
// row edges onto themselves, abutting framed lines become cells with
// their text, and hostile counts leave the page alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/model/text_column.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/stream/aligned_text_tables.h"
#include "layout/table/stream/text_table_detection.h"
#include "tests/layout/table/sheet/sheet_fixture.h"

namespace {

using sheet_test::CSheetFixture;
using sheet_test::Word;

// A grid of one-word lines: `rows` rows 18 points apart from y = 700
// down, `columns` columns 60 points apart from x = 100.
void AddGrid(CSheetFixture& page, int rows, int columns, float x0 = 100.0f) {
  for (int r = 0; r < rows; ++r) {
    const float top = 700.0f - 18.0f * static_cast<float>(r);
    for (int c = 0; c < columns; ++c) {
      const float left = x0 + 60.0f * static_cast<float>(c);
      page.Line({{std::to_wstring(1000 + r * 10 + c), left, top - 10.0f, left + 22.0f, top}});
    }
  }
}

// One line of `words` words 3 points apart, of widths that vary from
// line to line (`seed`), as running text's words do.
void AddProse(CSheetFixture& page, float x0, float top, int words, int seed = 0) {
  std::vector<Word> line;
  float left = x0;
  for (int k = 0; k < words; ++k) {
    const float width = 12.0f + static_cast<float>((k * 7 + seed * 5) % 17);
    line.push_back({L"word", left, top - 10.0f, left + width, top});
    left += width + 3.0f;
  }
  page.Line(line);
}

TEST(TextTableDetection, AlignedRowsAndColumnsBecomeOneTableOfTheirPositions) {
  CSheetFixture page;
  AddGrid(page, 4, 3);
  ASSERT_EQ(DetectTextTables(page.page()), 1);
  ASSERT_EQ(page.page().tables.size(), 1u);
  const CTableGrid& table = *page.page().tables.front();
  EXPECT_EQ(table.rows, 4);
  EXPECT_EQ(table.columns, 3);
  // Each word's centre lies in the cell of its own row and column (rows
  // count from the bottom).
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      const CTableCell* cell = table.GetCellAt(3 - r, c);
      ASSERT_NE(cell, nullptr);
      const CPdfiumRect rect = cell->GetRect();
      const float x = 100.0f + 60.0f * static_cast<float>(c) + 11.0f;
      const float y = 700.0f - 18.0f * static_cast<float>(r) - 5.0f;
      EXPECT_TRUE(rect.left < x && x < rect.right && rect.bottom < y && y < rect.top) << r << " " << c;
    }
  }
  // The text stays in its frame for the grouping stage.
  EXPECT_EQ(page.page().items.front()->rawLines.size(), 12u);
}

TEST(TextTableDetection, RunningTextTextColumnsAndShortGridsAreNoTable) {
  struct Case {
    const char* name;
    void (*build)(CSheetFixture&);
  };
  const Case cases[] = {
      {"prose", [](CSheetFixture& p) { for (int r = 0; r < 6; ++r) AddProse(p, 72.0f, 700.0f - 12.0f * r, 12, r); }},
      {"two columns",
       [](CSheetFixture& p) {
         for (int r = 0; r < 6; ++r) {
           AddProse(p, 72.0f, 700.0f - 12.0f * r, 8, r);
           AddProse(p, 320.0f, 700.0f - 12.0f * r, 8, r + 3);
         }
       }},
      {"two rows", [](CSheetFixture& p) { AddGrid(p, 2, 4); }},
      {"two columns of words", [](CSheetFixture& p) { AddGrid(p, 6, 2); }},
      // Rows of a table with running text beside them share their lines
      // with that text's flow.
      // A contents page: section numbers, titles and page numbers set
      // apart at the right, rising; its entries stay lines with their
      // links.
      {"contents page",
       [](CSheetFixture& p) {
         for (int r = 0; r < 10; ++r) {
           const float top = 700.0f - 14.0f * static_cast<float>(r);
           const std::wstring page = std::to_wstring(13 + 2 * r);
           p.Line({{L"2." + std::to_wstring(r + 1), 100.0f, top - 10.0f, 118.0f, top},
                   {L"Title", 140.0f, top - 10.0f, 166.0f, top},
                   {L"words", 169.0f, top - 10.0f, 195.0f, top}});
           p.Line({{page, 400.0f, top - 10.0f, 412.0f, top}});
         }
       }},
      // Commands and their explanations: one explanation runs a word
      // space past the others' ends. That word is no column of its own.
      {"two columns, one row a word longer",
       [](CSheetFixture& p) {
         const std::vector<std::vector<float>> widths = {
             {30, 18, 25, 40, 22}, {22, 35, 20, 28, 30, 24}, {26, 30, 21, 33, 24}, {19, 27, 36, 25, 26},
             {24, 31, 22, 29, 27}};
         for (size_t r = 0; r < widths.size(); ++r) {
           const float top = 700.0f - 14.0f * static_cast<float>(r);
           p.Line({{L"\\command", 56.0f, top - 10.0f, 140.0f + 5.0f * static_cast<float>(r), top}});
           std::vector<Word> line;
           float left = 234.0f;
           for (float width : widths[r]) {
             line.push_back({L"word", left, top - 10.0f, left + width, top});
             left += width + 3.0f;
           }
           p.Line(line);
         }
       }},
      {"grid beside prose",
       [](CSheetFixture& p) {
         AddGrid(p, 4, 3, 320.0f);
         for (int r = 0; r < 4; ++r) AddProse(p, 72.0f, 700.0f - 18.0f * r, 9, r);
       }},
  };
  for (const Case& c : cases) {
    CSheetFixture page;
    c.build(page);
    EXPECT_EQ(DetectTextTables(page.page()), 0) << c.name;
    EXPECT_TRUE(page.page().tables.empty()) << c.name;
  }
}

// A program listing: rows of an instruction, its operands and a comment,
// each word a line of its own in its column, its letters `pitch(k)`
// points apart (k counts the listing's letters).
void AddListing(CSheetFixture& page, float (*pitch)(size_t)) {
  const std::vector<std::vector<std::wstring>> rows = {
      {L"mov", L"edi(8),esi", L"//", L"store"}, {L"mov", L"edi(16),zero", L"//", L"store"},
      {L"mov", L"eax,edx(4)", L"//", L"load"},  {L"and", L"eax,mask", L"//", L"mask"},
      {L"cmp", L"eax,Array", L"//", L"test"},   {L"jne", L"side_exit", L"//", L"exit"}};
  const float columns[] = {100.0f, 132.0f, 230.0f, 256.0f};
  size_t letter = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const float top = 700.0f - 11.0f * static_cast<float>(r);
    for (size_t c = 0; c < rows[r].size(); ++c) {
      std::vector<float> starts;
      float x = columns[c];
      for (size_t k = 0; k < rows[r][c].size(); ++k, ++letter) {
        starts.push_back(x);
        x += pitch(letter);
      }
      CTextLine* line = page.Line({{rows[r][c], columns[c], top - 9.0f, x, top}});
      CTextWord& word = *line->words.front();
      word.charStarts = starts;
      word.charEnds = starts;
      for (float& end : word.charEnds) end += pitch(0);
    }
  }
}

// Lines of a fixed-pitch font line up because every character takes the
// same room: they stay lines. The same rows in a font whose letters vary
// in width are a table.
TEST(TextTableDetection, AListingInAFixedPitchFontIsNoTable) {
  CSheetFixture listing;
  AddListing(listing, [](size_t) { return 5.4f; });
  EXPECT_EQ(DetectTextTables(listing.page()), 0);
  EXPECT_TRUE(listing.page().tables.empty());

  CSheetFixture proportional;
  AddListing(proportional, [](size_t k) { return 3.0f + static_cast<float>((k * 7) % 5); });
  EXPECT_EQ(DetectTextTables(proportional.page()), 1);
}

TEST(TextTableDetection, RulesAboveAndBetweenTheRowsAreRowEdges) {
  CSheetFixture page;
  AddGrid(page, 4, 3);
  // A rule 4 points above the first row and one between rows 1 and 2,
  // across the table.
  page.Path(CPdfiumRect::FromLRBT(96.0f, 226.0f, 703.5f, 704.5f));
  page.Path(CPdfiumRect::FromLRBT(96.0f, 226.0f, 685.5f, 686.5f));
  ASSERT_EQ(DetectTextTables(page.page()), 1);
  const CPageGrid& grid = *page.page().tables.front()->grid;
  ASSERT_EQ(grid.rowEdges.size(), 5u);
  EXPECT_NEAR(grid.rowEdges.back().position, 704.0f, 0.01f);
  EXPECT_NEAR(grid.rowEdges[3].position, 686.0f, 0.01f);
  EXPECT_LE(grid.columnEdges.front().position, 96.0f);
  EXPECT_GE(grid.columnEdges.back().position, 226.0f);
}

// A grid set between rules of one span (above, under the header, below)
// beside the running text of the other column: the rules bound it, so it
// is a table; a piece reaching across the rules' end keeps them from
// bounding one.
TEST(TextTableDetection, RowsBetweenRulesOfOneSpanAreATableBesideProse) {
  for (bool crossing : {false, true}) {
    CSheetFixture page;
    AddGrid(page, 3, 3, 320.0f);
    for (int r = 0; r < 3; ++r) AddProse(page, 72.0f, 700.0f - 18.0f * r, 9, r);
    for (float y : {703.5f, 685.5f, 649.5f}) page.Path(CPdfiumRect::FromLRBT(316.0f, 466.0f, y, y + 1.0f));
    if (crossing) page.Line({{L"across", 300.0f, 672.0f, 330.0f, 680.0f}});
    EXPECT_EQ(DetectTextTables(page.page()), crossing ? 0 : 1) << crossing;
    if (crossing) continue;
    const CTableGrid& table = *page.page().tables.front();
    EXPECT_EQ(table.rows, 3);
    EXPECT_EQ(table.columns, 3);
    const CPageGrid& grid = *table.grid;
    EXPECT_GE(grid.columnEdges.front().position, 300.0f);
  }
}

// The plans of the aligned-text tables are the tables the stage would
// make, edge for edge (device x is page x on this page), and reading them
// leaves the page as it was: here a table between rules beside prose and
// a plain grid below both, whose search follows the ruled one's.
TEST(TextTableDetection, PlansAreTheTablesTheStageMakesAndLeaveThePageAlone) {
  auto build = [](CSheetFixture& page) {
    AddGrid(page, 3, 3, 320.0f);
    for (int r = 0; r < 3; ++r) AddProse(page, 72.0f, 700.0f - 18.0f * r, 9, r);
    for (float y : {703.5f, 685.5f, 649.5f}) page.Path(CPdfiumRect::FromLRBT(316.0f, 466.0f, y, y + 1.0f));
    for (int r = 0; r < 4; ++r) {
      const float top = 500.0f - 18.0f * static_cast<float>(r);
      for (int c = 0; c < 3; ++c) {
        const float left = 100.0f + 60.0f * static_cast<float>(c);
        page.Line({{std::to_wstring(2000 + r * 10 + c), left, top - 10.0f, left + 22.0f, top}});
      }
    }
  };
  CSheetFixture planned;
  build(planned);
  const size_t lines = planned.page().items.front()->rawLines.size();
  const std::vector<CTextTablePlan> plans = PlanAlignedTextTables(planned.page());
  EXPECT_TRUE(planned.page().tables.empty());
  EXPECT_EQ(planned.page().items.front()->rawLines.size(), lines);
  CSheetFixture made;
  build(made);
  ASSERT_EQ(FindAlignedTextTables(made.page()), 2);
  ASSERT_EQ(plans.size(), 2u);
  for (size_t t = 0; t < plans.size(); ++t) {
    const CPageGrid& grid = *made.page().tables[t]->grid;
    ASSERT_EQ(plans[t].columnEdges.size(), grid.columnEdges.size()) << t;
    for (size_t k = 0; k < grid.columnEdges.size(); ++k) {
      EXPECT_NEAR(plans[t].columnEdges[k], grid.columnEdges[k].position, 0.01f) << t << " " << k;
    }
    EXPECT_EQ(plans[t].rowEdges.size(), grid.rowEdges.size()) << t;
  }
}

// A floating line as the ruled-table stage leaves a box that frames one
// line: the box's rectangle and a border width.
void AddFramed(CSheetFixture& page, CTextFrame* frame, const CPdfiumRect& box, const std::wstring& text) {
  CTextLine* line = page.Line({{text, box.left + 3.0f, box.bottom + 4.0f, box.left + 20.0f, box.bottom + 14.0f}}, frame);
  auto column = std::make_unique<CTextColumn>();
  auto paragraph = std::make_unique<CTextParagraph>();
  paragraph->lines.push_back(std::move(frame->rawLines.back()));
  frame->rawLines.pop_back();
  (void)line;
  column->paragraphs.push_back(std::move(paragraph));
  column->UpdateBounds();
  column->rect = box;
  column->borderWidth = 1.0f;
  frame->floatingLines.push_back(std::move(column));
}

TEST(TextTableDetection, AbuttingFramedLinesBecomeCellsHoldingTheirText) {
  CSheetFixture page;
  CTextFrame* frame = page.Frame();
  const wchar_t* texts[] = {L"a", L"b", L"c", L"d", L"e", L"f"};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      const float left = 100.0f + 80.0f * static_cast<float>(c);
      const float top = 700.0f - 20.0f * static_cast<float>(r);
      AddFramed(page, frame, CPdfiumRect::FromLRBT(left, left + 80.0f, top - 20.0f, top), texts[r * 3 + c]);
    }
  }
  // A framed line apart from the others stays a floating line.
  AddFramed(page, frame, CPdfiumRect::FromLRBT(100.0f, 180.0f, 500.0f, 520.0f), L"alone");
  ASSERT_EQ(DetectTextTables(page.page()), 1);
  const CTableGrid& table = *page.page().tables.front();
  EXPECT_EQ(table.rows, 2);
  EXPECT_EQ(table.columns, 3);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      const CTableCell* cell = table.GetCellAt(1 - r, c);
      ASSERT_NE(cell, nullptr);
      ASSERT_TRUE(cell->frame);
      ASSERT_EQ(cell->frame->bands.size(), 1u);
      const CTextColumn& column = *cell->frame->bands.front()->columns.front();
      EXPECT_EQ(column.paragraphs.front()->lines.front()->words.front()->text, texts[r * 3 + c]);
    }
  }
  ASSERT_EQ(frame->floatingLines.size(), 1u);
  EXPECT_EQ(frame->floatingLines.front()->paragraphs.front()->lines.front()->words.front()->text, L"alone");
}

TEST(TextTableDetection, HostileCountsOfLinesLeaveThePageAlone) {
  CSheetFixture page;
  // 150 rows of 150 aligned words: past the stage's limit of pieces.
  for (int r = 0; r < 150; ++r) {
    for (int c = 0; c < 150; ++c) {
      const float left = 10.0f + 4.0f * static_cast<float>(c);
      const float top = 790.0f - 5.0f * static_cast<float>(r);
      page.Line({{L"1", left, top - 3.0f, left + 2.0f, top}});
    }
  }
  EXPECT_EQ(DetectTextTables(page.page()), 0);
  EXPECT_TRUE(page.page().tables.empty());
}

}  // namespace
