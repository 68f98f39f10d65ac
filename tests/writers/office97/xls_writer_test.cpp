// The Excel 97 writer object as the conversion task drives it: pages of
// sheet grids written in both sheet modes, the saved workbook read back
// by python3-xlrd.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "layout/table/sheet/sheet_grid.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/test_memory_stream.h"
#include "writers/office97/xls_writer.h"

namespace {

using namespace vantrel::testing;

// A laid-out page holding a sheet grid of one-word cells, 20 points high
// and 60 wide.
class GridPage {
 public:
  explicit GridPage(const std::vector<std::vector<std::wstring>>& rows) {
    auto grid = std::make_shared<CSheetGrid>();
    grid->rows = rows.size();
    grid->columns = rows.empty() ? 0 : rows.front().size();
    grid->columnWidths.assign(grid->columns, 60.0f);
    grid->rowHeights.assign(grid->rows, 20.0f);
    grid->rowBlockCounts.assign(grid->rows, 1);
    for (size_t r = 0; r < rows.size(); ++r) {
      grid->cells.emplace_back(grid->columns);
      for (size_t c = 0; c < grid->columns; ++c) {
        if (rows[r][c].empty()) continue;
        const float left = 60.0f * c, top = 20.0f * r;
        auto line = std::make_unique<CTextLine>();
        auto word = std::make_unique<CTextWord>();
        word->rect = CPdfiumRect::FromLRBT(left + 2, left + 40, top + 4, top + 16);
        word->text = rows[r][c];
        word->fontName = L"Liberation Sans";
        word->fontSize = 10.0f;
        line->rect = word->rect;
        line->words.push_back(std::move(word));
        grid->cells[r][c].blocks.push_back(line.get());
        lines_.push_back(std::move(line));
      }
    }
    page_.sheetGrid = grid;
  }
  CLayoutPage* GetLayoutPage() { return &page_; }

 private:
  CLayoutPage page_;
  std::vector<std::unique_ptr<CTextLine>> lines_;
};

// Writes the pages in the sheet mode and saves; the workbook's path, empty
// when a step failed.
std::string WriteWorkbook(uint32_t mode, const std::vector<std::vector<std::vector<std::wstring>>>& pages,
                          const std::string& name) {
  auto* writer = static_cast<office97::CXlsWriter*>(office97::NewXlsWriter());
  if (!writer) return {};
  TestMemoryStream stream;
  TestStreamHolder holder(&stream);
  bool ok = writer->SetSheetMode(mode) && writer->Open(nullptr) && writer->SetOutputStream(&holder);
  for (const auto& rows : pages) {
    if (!ok) break;
    auto grid = std::make_shared<GridPage>(rows);
    auto object = new CLayoutPageObject(std::shared_ptr<CLayoutPage>(grid, grid->GetLayoutPage()));
    ok = writer->WritePage(object, nullptr);
    object->Release();
  }
  ok = ok && writer->Save(nullptr);
  writer->Release();
  if (!ok) return {};
  const std::string path = ScratchDir() + "/" + name;
  WriteFileBytes(path, stream.bytes.data(), stream.bytes.size());
  return path;
}

// Single-sheet mode puts every page's rows on one sheet, in page order;
// the default mode gives a sheet per page.
TEST(XlsWriter, SheetModesGiveOneSheetOrASheetPerPage) {
  const std::vector<std::vector<std::vector<std::wstring>>> pages = {
      {{L"Item", L"Price"}, {L"Tea", L"73.2"}}, {{L"Rate", L"62"}}, {{L"Total", L"12"}}};
  struct {
    uint32_t mode;
    const char* expected;
  } cases[] = {
      {1, "['Page1']\nPage1 ['Item', 'Price'] ['Tea', 73.2] ['Rate', 62.0] ['Total', 12.0]\n"},
      {0, "['Page1', 'Page2', 'Page3']\nPage1 ['Item', 'Price'] ['Tea', 73.2]\nPage2 ['Rate', 62.0]\n"
          "Page3 ['Total', 12.0]\n"},
  };
  for (const auto& c : cases) {
    const std::string path = WriteWorkbook(c.mode, pages, "mode" + std::to_string(c.mode) + ".xls");
    ASSERT_FALSE(path.empty()) << c.mode;
    const ToolResult read = RunDebianPython(
        "import sys, xlrd\n"
        "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
        "print(b.sheet_names())\n"
        "for s in b.sheets():\n"
        "    print(s.name, *[[v for v in s.row_values(r) if v != ''] for r in range(s.nrows)])\n",
        {path});
    EXPECT_EQ(read.output, c.expected) << c.mode;
  }
}

}  // namespace
