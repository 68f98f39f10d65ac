// Cell text assignment on a laid-out page with one table grid of two
// columns and two rows: whole frames into one cell, lines split word by
// word, thin overlaps, and columns split around the table.

#include <gtest/gtest.h>

#include <memory>

#include "layout/extract/element_grouper.h"
#include "layout/extract/graphic_region_list.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/grid_cell.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "tests/layout/extract/capture_fixture.h"

namespace {

using namespace capturetest;

CPdfiumRect Box(float l, float r, float b, float t) { return CPdfiumRect::FromLRBT(l, r, b, t); }

std::unique_ptr<CTextWord> Word(const wchar_t* text, const CPdfiumRect& r) {
  auto word = std::make_unique<CTextWord>();
  word->text = text;
  word->rect = r;
  return word;
}

// A frame with one band, column and paragraph holding `lines` (each a
// list of words).
std::shared_ptr<CTextFrame> Frame(std::vector<std::vector<std::unique_ptr<CTextWord>>> lines) {
  auto paragraph = std::make_unique<CTextParagraph>();
  for (auto& words : lines) {
    auto line = std::make_unique<CTextLine>();
    for (auto& w : words) line->words.push_back(std::move(w));
    paragraph->lines.push_back(std::move(line));
  }
  auto column = std::make_unique<CTextColumn>();
  column->paragraphs.push_back(std::move(paragraph));
  column->UpdateBounds();
  auto band = std::make_shared<CTextBand>();
  band->columns.push_back(std::move(column));
  auto frame = std::make_shared<CTextFrame>();
  frame->bands.push_back(band);
  band->rect = band->columns.front()->rect;
  frame->rect = frame->ComputeBounds();
  return frame;
}


std::wstring CellText(const CTableCell* cell) {
  std::wstring text;
  if (!cell || !cell->frame) return text;
  for (const auto& band : cell->frame->bands)
    for (const auto& column : band->columns)
      for (const auto& paragraph : column->paragraphs)
        for (const auto& line : paragraph->lines)
          for (const auto& word : line->words) text += (text.empty() ? L"" : L" ") + word->text;
  return text;
}

class GrouperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = CaptureContent("");
    ASSERT_TRUE(doc_->IsOpen());
    page_ = doc_->GetLayout();
    // Columns at x 100, 200, 300; rows at y 100, 120, 140.
    grid_ = std::make_unique<CPageGrid>(0, CGridTolerances());
    for (float y : {100.0f, 120.0f, 140.0f}) grid_->rowEdges.push_back(Edge(y));
    for (float x : {100.0f, 200.0f, 300.0f}) grid_->columnEdges.push_back(Edge(x));
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 2; ++c) {
        grid_->cellMap.push_back(static_cast<int32_t>(grid_->cells.size()));
        grid_->cells.emplace_back(0, r, 1, c, 1, grid_.get());
      }
    }
    page_->tables.push_back(std::make_shared<CTableGrid>(grid_.get(), 0));
  }
  void TearDown() override { page_->tables.clear(); }
  static CGridEdge Edge(float position) {
    CGridEdge edge;
    edge.position = position;
    return edge;
  }
  // The table cell whose rectangle holds (x, y).
  CTableCell* CellAt(float x, float y) {
    for (const auto& cell : page_->tables[0]->cells) {
      if (cell && cell->GetRect().Contains(CPdfiumPoint{x, y})) return cell.get();
    }
    return nullptr;
  }

  std::unique_ptr<CapturedDocument> doc_;
  CLayoutPage* page_ = nullptr;
  std::unique_ptr<CPageGrid> grid_;
};

TEST_F(GrouperTest, APageWithoutTablesStaysAsItIs) {
  page_->tables.clear();
  page_->items.push_back(Frame({}));
  CElementGrouper(page_).Run();
  EXPECT_EQ(page_->items.size(), 1u);
}

TEST_F(GrouperTest, AFrameInsideOneCellMovesIntoIt) {
  page_->items.push_back(Frame([] {
    std::vector<std::vector<std::unique_ptr<CTextWord>>> lines(1);
    lines[0].push_back(Word(L"inside", Box(110, 150, 125, 135)));
    return lines;
  }()));
  CElementGrouper(page_).Run();
  EXPECT_TRUE(page_->items.empty());
  EXPECT_EQ(CellText(CellAt(150, 130)), L"inside");
}

TEST_F(GrouperTest, ALineAcrossTwoCellsIsSplitByWords) {
  // The second word starts 0.8 left of the right cell (in); a third one
  // 1.2 left of it would not be.
  page_->items.push_back(Frame([] {
    std::vector<std::vector<std::unique_ptr<CTextWord>>> lines(2);
    lines[0].push_back(Word(L"left", Box(110, 150, 105, 115)));
    lines[0].push_back(Word(L"right", Box(199.2f, 240, 105, 115)));
    lines[1].push_back(Word(L"first", Box(110, 150, 125, 135)));
    lines[1].push_back(Word(L"across", Box(198.8f, 240, 125, 135)));
    return lines;
  }()));
  CElementGrouper(page_).Run();
  EXPECT_EQ(CellText(CellAt(150, 110)), L"left");
  EXPECT_EQ(CellText(CellAt(250, 110)), L"right");
  EXPECT_EQ(CellText(CellAt(150, 130)), L"first");
  EXPECT_EQ(CellText(CellAt(250, 130)), L"");
  // "across" belongs to no cell: it stays in the page's frame.
  ASSERT_EQ(page_->items.size(), 1u);
}

TEST_F(GrouperTest, ALineOverlappingACellByLessThanAPointStaysOut) {
  page_->items.push_back(Frame([] {
    std::vector<std::vector<std::unique_ptr<CTextWord>>> lines(1);
    lines[0].push_back(Word(L"above", Box(110, 150, 139.5f, 150)));
    return lines;
  }()));
  CElementGrouper(page_).Run();
  ASSERT_EQ(page_->items.size(), 1u);
  EXPECT_EQ(CellText(CellAt(150, 130)), L"");
}

TEST_F(GrouperTest, AColumnCrossingTheTableIsSplitAroundIt) {
  // Three paragraphs: above the table, beside it (overlapping its box),
  // below it.
  auto frame = std::make_shared<CTextFrame>();
  auto band = std::make_shared<CTextBand>();
  auto column = std::make_unique<CTextColumn>();
  for (float y : {300.0f, 130.0f, 20.0f}) {
    auto paragraph = std::make_unique<CTextParagraph>();
    auto line = std::make_unique<CTextLine>();
    line->words.push_back(Word(L"w", Box(290, 400, y, y + 8)));
    paragraph->lines.push_back(std::move(line));
    column->paragraphs.push_back(std::move(paragraph));
  }
  column->UpdateBounds();
  band->columns.push_back(std::move(column));
  UpdateGroupBounds(*band);
  frame->bands.push_back(band);
  page_->items.push_back(frame);
  CElementGrouper(page_).Run();
  ASSERT_EQ(page_->items.size(), 1u);
  ASSERT_EQ(frame->bands.size(), 1u);
  EXPECT_EQ(frame->bands[0]->columns.size(), 2u);
  ASSERT_EQ(frame->floatingLines.size(), 1u);
  EXPECT_EQ(frame->floatingLines[0]->paragraphs.size(), 1u);
}

TEST_F(GrouperTest, CellsWithOneBottomShareABand) {
  CElementGrouper grouper(page_);
  grouper.CollectCellBands();
  // Two rows of two cells each: two bands of two cells.
  ASSERT_EQ(grouper.GetCellBands().size(), 2u);
  for (const auto& [bottom, band] : grouper.GetCellBands()) EXPECT_EQ(band.cells.size(), 2u);
}

}  // namespace
