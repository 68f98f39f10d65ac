// The Word 97 table builder: which tables are written (a page's tables
// into text boxes of their own), the row
// end's cell definition, widths and borders, merged cells and cells of
// several paragraphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "tests/writers/office97/doc/builder/story_text.h"
#include "writers/office97/doc/builder/doc_layout_target.h"
#include "writers/office97/doc/builder/doc_table_cell.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace {

using namespace doc97;

using doc97_test::StoryText;

struct Built {
  std::shared_ptr<CDocLayoutTarget> target;
  std::shared_ptr<ILayoutPage> page;
};

// A page-level table of rows x columns with the given column widths; text
// goes into the cells listed in `filled` (row * columns + column).
void FillTable(ILayoutPage& page, int rows, int columns, const std::vector<int32_t>& widths,
               const std::vector<int>& filled, const std::vector<int>& hMerged = {}) {
  auto table = page.AddTable();
  ASSERT_NE(table, nullptr);
  table->SetBounds({1440, 1440, 9000, 5000});
  table->SetColumnWidths(widths);
  table->SetRowCount(rows);
  table->SetColumnCount(columns);
  for (int r = 0; r < rows; ++r) {
    auto row = table->NewRow();
    ASSERT_NE(row, nullptr);
    row->SetHeight(300);
    for (int c = 0; c < columns; ++c) {
      auto cell = row->NewCell();
      ASSERT_NE(cell, nullptr);
      const int index = r * columns + c;
      if (std::count(hMerged.begin(), hMerged.end(), index)) cell->SetHorizontalMerge(1);
      if (!std::count(filled.begin(), filled.end(), index)) continue;
      auto body = cell->NewParagraph();
      ASSERT_NE(body, nullptr);
      body->NewRun(0)->SetText(L"cell" + std::to_wstring(index), 1);
    }
  }
  EXPECT_EQ(table->NewRow(), nullptr);
  table->Finish();
}

std::shared_ptr<CPapxRun> FirstRowEnd(const WordDocumentProperties& story) {
  for (const auto& group : story.paragraphGroups) {
    for (const auto& run : group->runs) {
      for (const auto& sprm : run->sprms) {
        if (sprm->GetClassCode() == CSprmPFTtp::kCode) return run;
      }
    }
  }
  return nullptr;
}

template <typename SprmClass>
std::vector<decltype(SprmClass().value)> All(const CPapxRun& run) {
  std::vector<decltype(SprmClass().value)> values;
  for (const auto& sprm : run.sprms) {
    if (auto typed = std::dynamic_pointer_cast<SprmClass>(sprm)) values.push_back(typed->value);
  }
  return values;
}

// A table without text is left out; one with text is written however few
// of its cells hold any (one cell of 30 here), so its text is not lost.
TEST(DocTable, TablesWithoutTextAreDroppedOthersWritten) {
  struct {
    int rows, columns;
    std::vector<int> filled;
    bool written;
  } cases[] = {{2, 3, {0}, true}, {5, 4, {0}, true}, {6, 5, {0}, true}, {5, 4, {}, false}};
  for (const auto& c : cases) {
    auto target = CreateDocLayoutTarget();
    auto page = target->StartPage();
    FillTable(*page, c.rows, c.columns, std::vector<int32_t>(static_cast<size_t>(c.columns), 1000), c.filled);
    // A dropped table makes no text box.
    const auto& story = target->GetFile()->textBoxStory;
    EXPECT_EQ(story != nullptr, c.written) << c.rows << "x" << c.columns;
    const std::u32string text = story ? StoryText(*story) : std::u32string();
    EXPECT_EQ(text.find(U"cell0\x07") != std::u32string::npos, c.written) << c.rows << "x" << c.columns;
    EXPECT_EQ(std::count(text.begin(), text.end(), U'\x07'), c.written ? c.rows * (c.columns + 1) : 0);
  }
}

TEST(DocTable, RowEndsDefineTheirCellsWidthsAndBorders) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  FillTable(*page, 1, 3, {100, 100, 200}, {0, 1, 2});
  auto rowEnd = FirstRowEnd(*target->GetFile()->textBoxStory);
  ASSERT_NE(rowEnd, nullptr);
  const auto definitions = All<CSprmTDefTable>(*rowEnd);
  ASSERT_EQ(definitions.size(), 1u);
  EXPECT_EQ(definitions[0].itcMac, 3);
  EXPECT_EQ(definitions[0].rgdxaCenter, (std::vector<int16_t>{0, 100, 200, 400}));
  EXPECT_TRUE(All<CSprmTInsert>(*rowEnd).empty());
  EXPECT_EQ(All<CSprmTDxaCol>(*rowEnd), (std::vector<CellRangeWidth>{{0, 2, 100}, {2, 3, 200}}));
  EXPECT_EQ(All<CSprmTCellWidth>(*rowEnd), (std::vector<TableCellWidth>{{5, 0, 2, 3, 100}, {5, 2, 3, 3, 200}}));
  EXPECT_EQ(All<CSprmTVertMerge>(*rowEnd).size(), 3u);
  // Its text box places the table: neither the row nor its paragraphs
  // are positioned themselves.
  EXPECT_TRUE(All<CSprmTDxaAbs>(*rowEnd).empty());
  EXPECT_TRUE(All<CSprmTPc>(*rowEnd).empty());
  EXPECT_TRUE(All<CSprmPPc>(*rowEnd).empty());
  EXPECT_EQ(All<CSprmTDyaRowHeight>(*rowEnd), (std::vector<int16_t>{-300}));
}

int32_t Get32(const FspaRecord& fspa, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(fspa[at]) | static_cast<uint32_t>(fspa[at + 1]) << 8 |
                              static_cast<uint32_t>(fspa[at + 2]) << 16 | static_cast<uint32_t>(fspa[at + 3]) << 24);
}

// A page-level table stands in a text box at its bounds, placed against
// the page and wrapping as if it were not there, in front of the text:
// positioned by its own sprms it pushed the page's flow, which keeps its
// room already, down by its height. The box's text is the table and its
// closing paragraph; the main text holds only the box's anchor.
TEST(DocTable, PageTablesStandInTextBoxesOverTheFlow) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  FillTable(*page, 2, 2, {1000, 2000}, {0, 1, 2, 3});
  auto file = target->GetFile();
  ASSERT_EQ(file->textBoxes.size(), 1u);
  const auto& box = *file->textBoxes[0];
  ASSERT_NE(box.anchor, nullptr);
  EXPECT_EQ(Get32(*box.anchor, 4), 1440);
  EXPECT_EQ(Get32(*box.anchor, 8), 1440);
  EXPECT_EQ(Get32(*box.anchor, 12), 9000);
  EXPECT_EQ(Get32(*box.anchor, 16), 5000);
  const uint16_t flags = static_cast<uint16_t>((*box.anchor)[20] | (*box.anchor)[21] << 8);
  EXPECT_EQ((flags >> 1) & 3, 1);     // bx: the page
  EXPECT_EQ((flags >> 3) & 3, 1);     // by: the page
  EXPECT_EQ((flags >> 5) & 0xF, 3);   // wr: as if not there
  EXPECT_EQ(flags & 0x4000, 0);       // fBelowText: in front
  EXPECT_EQ(box.text, U"cell0\x07" U"cell1\x07\x07" U"cell2\x07" U"cell3\x07\x07\r");
  EXPECT_NE(StoryText(*file->textBoxStory).find(box.text), std::u32string::npos);
  EXPECT_EQ(file->GetCcpTxbx(), WordDocumentProperties::GetTextLength(file->textBoxStory->pieces));
  const std::u32string main = StoryText(*file->mainStory);
  EXPECT_EQ(std::count(main.begin(), main.end(), U'\x08'), 1);
  EXPECT_EQ(main.find(U'\x07'), std::u32string::npos);
  // A text line after the table takes a text box of its own behind it.
  auto line = page->AddTextLine();
  ASSERT_NE(line, nullptr);
  line->NewParagraph()->NewRun(0)->SetText(L"after", 1);
  ASSERT_EQ(file->textBoxes.size(), 2u);
  EXPECT_EQ(file->textBoxes[0]->text.back(), U'\r');
  EXPECT_EQ(file->textBoxes[1]->text, U"after");
}

// The row heights written into the row ends of a one-column table whose
// rows are given these heights (each row's in the order set).
std::vector<int16_t> WrittenRowHeights(const std::vector<std::vector<int32_t>>& rows) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto table = page->AddTable();
  table->SetColumnWidths({1000});
  table->SetRowCount(static_cast<int64_t>(rows.size()));
  table->SetColumnCount(1);
  for (const auto& heights : rows) {
    auto row = table->NewRow();
    for (int32_t height : heights) row->SetHeight(height);
    row->NewCell()->NewParagraph()->NewRun(0)->SetText(L"cell", 1);
  }
  table->Finish();
  std::vector<int16_t> written;
  for (const auto& group : target->GetFile()->textBoxStory->paragraphGroups) {
    for (const auto& run : group->runs) {
      if (All<CSprmPFTtp>(*run).empty()) continue;
      const auto values = All<CSprmTDyaRowHeight>(*run);
      written.insert(written.end(), values.begin(), values.end());
    }
  }
  return written;
}

// A row keeps the source's height exactly (a negative height), so that a
// cell line taller than the row does not grow it; a row without a height
// (0) is left to its text; a second height replaces the first.
TEST(DocTable, RowsKeepTheirHeightExactly) {
  EXPECT_EQ(WrittenRowHeights({{266}, {300}, {0}, {300, 400}}), (std::vector<int16_t>{-266, -300, 0, -400}));
}

TEST(DocTable, HorizontallyMergedCellsWidenTheCellBefore) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  FillTable(*page, 1, 3, {100, 100, 200}, {0, 2}, {1});
  auto rowEnd = FirstRowEnd(*target->GetFile()->textBoxStory);
  ASSERT_NE(rowEnd, nullptr);
  const auto definitions = All<CSprmTDefTable>(*rowEnd);
  ASSERT_EQ(definitions.size(), 1u);
  EXPECT_EQ(definitions[0].itcMac, 2);
  EXPECT_EQ(definitions[0].rgdxaCenter, (std::vector<int16_t>{0, 200, 400}));
  const std::u32string text = StoryText(*target->GetFile()->textBoxStory);
  EXPECT_EQ(std::count(text.begin(), text.end(), U'\x07'), 3);
}

TEST(DocTable, CellsOfTwoParagraphsStayInTheTable) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto table = page->AddTable();
  table->SetColumnWidths({1000});
  table->SetRowCount(1);
  table->SetColumnCount(1);
  auto row = table->NewRow();
  auto cell = row->NewCell();
  cell->NewParagraph()->NewRun(0)->SetText(L"upper", 1);
  cell->NewParagraph()->NewRun(0)->SetText(L"lower", 1);
  EXPECT_EQ(row->NewCell(), nullptr);
  table->Finish();
  const auto& story = *target->GetFile()->textBoxStory;
  EXPECT_NE(StoryText(story).find(U"upper\rlower\x07\x07"), std::u32string::npos);
  for (const auto& group : story.paragraphGroups) {
    for (const auto& run : group->runs) {
      if (run->text.find(U"upper") == std::u32string::npos && run->text.find(U"lower") == std::u32string::npos) continue;
      EXPECT_EQ(All<CSprmPFInTable>(*run), (std::vector<uint8_t>{1}));
    }
  }
}

TEST(DocTable, BordersBecomeSingleLinesInEighthPoints) {
  struct {
    TableCellBorder border;
    Brc brc;
  } cases[] = {
      {{1, 0, 1.0f, 0xFF102030}, {0x10, 0x20, 0x30, 0, 8, 1, 0, 0}},
      {{1, 0, 40.0f, 0xFF000000}, {0, 0, 0, 0, 255, 1, 0, 0}},
      {{1, 0, 0.1f, 0xFF000000}, kNilBrc},
      {{0, 0, 2.0f, 0xFF000000}, kNilBrc},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeBrc(c.border), c.brc) << c.border.width;
}

// The shading arrays of the first row end of a one-row table of `columns`
// cells, cell i filled with fills[i] when that is not 0xFFFFFFFF; cells in
// hMerged widen the one before them.
struct RowShading {
  std::vector<DefTableShdOperand> first, second, third;
};
RowShading WrittenShading(int columns, const std::vector<uint32_t>& fills, const std::vector<int>& hMerged = {}) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto table = page->AddTable();
  table->SetColumnWidths(std::vector<int32_t>(static_cast<size_t>(columns), 100));
  table->SetRowCount(1);
  table->SetColumnCount(columns);
  auto row = table->NewRow();
  for (int c = 0; c < columns; ++c) {
    auto cell = row->NewCell();
    if (std::count(hMerged.begin(), hMerged.end(), c)) cell->SetHorizontalMerge(1);
    const uint32_t fill = static_cast<size_t>(c) < fills.size() ? fills[static_cast<size_t>(c)] : 0xFFFFFFFF;
    if (fill != 0xFFFFFFFF) cell->SetFillColor(fill >> 16, (fill >> 8) & 0xFF, fill & 0xFF);
    if (auto body = cell->NewParagraph()) body->NewRun(0)->SetText(L"x", 1);
  }
  table->Finish();
  RowShading shading;
  if (auto rowEnd = FirstRowEnd(*target->GetFile()->textBoxStory)) {
    shading = {All<CSprmTDefTableShd>(*rowEnd), All<CSprmTDefTableShd2nd>(*rowEnd), All<CSprmTDefTableShd3rd>(*rowEnd)};
  }
  return shading;
}

// A filled cell's shading is a clear pattern over its colour (a COLORREF,
// red in the low byte); the row's other cells keep the automatic colour.
// A row without fills writes no shading; a merged cell adds no entry.
TEST(DocTable, CellFillsBecomeTheRowsShading) {
  const SHD none;
  const SHD blue = {0xFF000000, 0x00FFEEDD, 0};
  const SHD red = {0xFF000000, 0x000000FF, 0};
  RowShading filled = WrittenShading(3, {0xFFFFFFFF, 0xDDEEFF, 0xFF0000});
  ASSERT_EQ(filled.first.size(), 1u);
  EXPECT_EQ(filled.first[0].rgShd, (std::vector<SHD>{none, blue, red}));
  EXPECT_TRUE(filled.second.empty());
  EXPECT_TRUE(WrittenShading(3, {}).first.empty());
  RowShading merged = WrittenShading(3, {0xDDEEFF, 0xDDEEFF, 0xFF0000}, {1});
  ASSERT_EQ(merged.first.size(), 1u);
  EXPECT_EQ(merged.first[0].rgShd, (std::vector<SHD>{blue, red}));
}

// A row of more than 22 cells carries the later cells' shading in the
// second and third arrays, 22 cells each, up to the row's last cell.
TEST(DocTable, ShadingOfWideRowsSpreadsOverThreeArrays) {
  std::vector<uint32_t> fills(50, 0xFFFFFFFF);
  fills[0] = fills[22] = fills[49] = 0x102030;
  RowShading wide = WrittenShading(50, fills);
  ASSERT_EQ(wide.first.size(), 1u);
  ASSERT_EQ(wide.second.size(), 1u);
  ASSERT_EQ(wide.third.size(), 1u);
  const SHD fill = {0xFF000000, 0x00302010, 0};
  ASSERT_EQ(wide.first[0].rgShd.size(), 22u);
  ASSERT_EQ(wide.second[0].rgShd.size(), 22u);
  ASSERT_EQ(wide.third[0].rgShd.size(), 6u);
  EXPECT_EQ(wide.first[0].rgShd[0], fill);
  EXPECT_EQ(wide.first[0].rgShd[1], SHD());
  EXPECT_EQ(wide.second[0].rgShd[0], fill);
  EXPECT_EQ(wide.third[0].rgShd[5], fill);
}

// Heights from a hostile page: taller than a page is cut to a page (22
// inches), a negative one leaves the row to its text; none wraps into
// 16 bits.
TEST(HostileDocTables, RowHeightsStayWithinAPage) {
  EXPECT_EQ(WrittenRowHeights({{800000}, {31681}, {-300}, {INT32_MIN}, {INT32_MAX}}),
            (std::vector<int16_t>{-31680, -31680, 0, 0, -31680}));
}

// A table of 300 columns keeps the row's limit of cells.
TEST(HostileDocTables, WideTablesStayWithinTheRowLimit) {
  auto target = CreateDocLayoutTarget();
  auto page = target->StartPage();
  auto table = page->AddTable();
  table->SetColumnWidths(std::vector<int32_t>(300, 30));
  table->SetRowCount(2);
  table->SetColumnCount(300);
  for (int r = 0; r < 2; ++r) {
    auto row = table->NewRow();
    int handed = 0;
    for (int c = 0; c < 300; ++c) {
      auto cell = row->NewCell();
      if (!cell) continue;
      ++handed;
      if (c < 8) cell->NewParagraph()->NewRun(0)->SetText(L"x", 1);
    }
    EXPECT_EQ(handed, 63);
  }
  table->Finish();
  auto rowEnd = FirstRowEnd(*target->GetFile()->textBoxStory);
  ASSERT_NE(rowEnd, nullptr);
  const auto definitions = All<CSprmTDefTable>(*rowEnd);
  ASSERT_EQ(definitions.size(), 1u);
  EXPECT_EQ(definitions[0].itcMac, 63);
}

}  // namespace
