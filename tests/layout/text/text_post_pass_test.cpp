// Cell text laid out again: pieces of one line joined, lines on top of
// others set aside, paragraphs by the line-break test; frames pruned.

#include "layout/text/text_post_pass.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "layout/text/text_element_layout.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::FixturePage;
using text_fixture::FrameBuilder;
using text_fixture::ParagraphTexts;

// A cell frame holding one paragraph per group of (left, baseline, text)
// lines, each paragraph in its own band, as element grouping leaves
// pieces of the page's tree.
std::unique_ptr<CTextFrame> CellFrame(const std::vector<std::vector<std::tuple<float, float, std::wstring>>>& groups) {
  auto frame = std::make_unique<CTextFrame>();
  for (const auto& group : groups) {
    FrameBuilder builder;
    for (const auto& [left, baseline, text] : group) builder.AddLine(left, baseline, text);
    auto piece = builder.Build();
    auto paragraph = std::make_unique<CTextParagraph>();
    paragraph->lines = std::move(piece->rawLines);
    auto column = std::make_unique<CTextColumn>();
    column->paragraphs.push_back(std::move(paragraph));
    auto band = std::make_shared<CTextBand>();
    band->columns.push_back(std::move(column));
    frame->bands.push_back(std::move(band));
  }
  return frame;
}

// A fixture table of one cell per frame on the page.
void AddTable(FixturePage* page, std::vector<std::unique_ptr<CTextFrame>> frames) {
  auto table = std::make_shared<CTableGrid>(nullptr, 0);
  for (auto& frame : frames) {
    table->cells.push_back(std::make_unique<CTableCell>(nullptr, 0, 0, 1, 1, table.get()));
    table->cells.back()->frame = std::move(frame);
  }
  table->cells.push_back(nullptr);  // an empty slot
  page->layout.tables.push_back(table);
}

const CTextFrame& CellFrameOf(const FixturePage& page, size_t cell) {
  return *page.layout.tables[0]->cells[cell]->frame;
}

TEST(TextPostPass, HalvesOfOneLineJoinInReadingOrder) {
  FixturePage page;
  std::vector<std::unique_ptr<CTextFrame>> frames;
  // The right half came first, in another paragraph.
  frames.push_back(CellFrame({{{160, 700, L"right half"}}, {{100, 700.5f, L"left half"}}}));
  AddTable(&page, std::move(frames));
  ASSERT_TRUE(CTextPostPass().Run(&page.layout));
  const CTextFrame& frame = CellFrameOf(page, 0);
  ASSERT_EQ(frame.bands.size(), 1u);
  ASSERT_EQ(frame.bands[0]->columns.size(), 1u);
  EXPECT_EQ(ParagraphTexts(frame), (std::vector<std::wstring>{L"left half right half"}));
  EXPECT_FLOAT_EQ(frame.rect.left, 100.0f);
  EXPECT_TRUE(frame.floatingLines.empty());
}

TEST(TextPostPass, LinesOnTopOfOthersGoAside) {
  FixturePage page;
  std::vector<std::unique_ptr<CTextFrame>> frames;
  frames.push_back(CellFrame({{{100, 700, L"a longer line"}}, {{104, 701, L"short"}}}));
  // Of two equal lines the later in sort order goes.
  frames.push_back(CellFrame({{{100, 700, L"same"}}, {{100.5f, 700, L"same"}}}));
  AddTable(&page, std::move(frames));
  CTextPostPass().Run(&page.layout);
  const CTextFrame& first = CellFrameOf(page, 0);
  EXPECT_EQ(ParagraphTexts(first), (std::vector<std::wstring>{L"a longer line"}));
  ASSERT_EQ(first.floatingLines.size(), 1u);
  EXPECT_EQ(first.floatingLines[0]->paragraphs.front()->lines.front()->words.front()->text, L"short");
  EXPECT_FALSE(first.floatingLines[0]->rect.IsEmpty());
  const CTextFrame& second = CellFrameOf(page, 1);
  ASSERT_EQ(second.floatingLines.size(), 1u);
  EXPECT_FLOAT_EQ(second.floatingLines[0]->rect.left, 100.5f);
}

TEST(TextPostPass, ALineWhoseFirstWordWouldHaveFittedStartsAParagraph) {
  FixturePage page;
  std::vector<std::unique_ptr<CTextFrame>> frames;
  // One source paragraph of three lines 100..200 wide; the second ends at
  // 150, so "fits" (25 wide) would have fitted behind it.
  frames.push_back(
      CellFrame({{{100, 700, L"aaaaaaaaaaaaaaaaaaa"}, {100, 688, L"bbbbbbbbbb"}, {100, 676, L"fits cccccccccccccc"}}}));
  // A line without words gives no width to the test of the next.
  frames.push_back(CellFrame({{{100, 700, L"aaaa bbbb"}, {100, 688, L""}, {100, 676, L"cc dd"}}}));
  AddTable(&page, std::move(frames));
  CTextPostPass().Run(&page.layout);
  EXPECT_EQ(ParagraphTexts(CellFrameOf(page, 0)),
            (std::vector<std::wstring>{L"aaaaaaaaaaaaaaaaaaa bbbbbbbbbb", L"fits cccccccccccccc"}));
  // The empty line was kept until pruning, which only runs on the page's
  // own frames.
  EXPECT_EQ(CellFrameOf(page, 1).bands[0]->columns.front()->paragraphs.size(), 2u);
}

TEST(TextPostPass, EmptyCellsAndPagesWithoutTables) {
  FixturePage page;
  std::vector<std::unique_ptr<CTextFrame>> frames;
  frames.push_back(std::make_unique<CTextFrame>());
  frames.back()->rect = CPdfiumRect::FromLRBT(1, 2, 3, 4);
  AddTable(&page, std::move(frames));
  // A page frame with a word of no width.
  FrameBuilder builder;
  builder.AddLine(100, 700, L"kept");
  builder.AddLine(100, 650, L"gone");
  auto frame = builder.Build();
  DetectListNumbering(frame.get(), &page.layout);
  frame->bands.back()->columns.front()->paragraphs.back()->lines.front()->words.front()->rect.right = 100;
  page.layout.items.push_back(frame);
  ASSERT_TRUE(CTextPostPass().Run(&page.layout));
  const CTextFrame& empty = CellFrameOf(page, 0);
  EXPECT_TRUE(empty.bands.empty());
  EXPECT_TRUE(empty.floatingLines.empty());
  EXPECT_EQ(empty.rect, CPdfiumRect::FromLRBT(1, 2, 3, 4));
  EXPECT_EQ(ParagraphTexts(*frame), (std::vector<std::wstring>{L"kept"}));
  EXPECT_FALSE(CTextPostPass().Run(nullptr));
}

}  // namespace
