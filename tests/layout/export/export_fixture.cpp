/*
 * Builds the pages, text items, path elements and grids that export tests work on. A test page
 * loads a generated one-page PDF, and its transform turns the device box of a word into page
 * space. Containers take their rectangle from what they hold, so text is built from the inside
 * out: words, lines, blocks, columns, bands, frame. Each builder takes over its parts by move,
 * which leaves the caller's pointers empty. Grids, in contrast, are given their area in page space
 * directly.
 */
#include "tests/layout/export/export_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "layout/extract/text_measure.h"
#include "layout/model/text_column.h"
#include "layout/table/grid/styled_page_grid.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/platform/sysfonts/pinned_fonts.h"

namespace export_test {
namespace {

// The pinned fonts are the installed set for the whole test program.
class PinnedFontEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { sysfonts_test::InstallPinnedFonts(); }
};

// Initialising this variable registers the environment before main runs the tests, as googletest
// requires. Googletest takes ownership of the object and deletes it, so it must not be deleted
// here.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PinnedFontEnvironment);

// With `first` set, the container's default rectangle stays out of the union, so the origin cannot
// stretch the result. A container built from an empty list keeps its default rectangle.
CPdfiumRect UnionOf(const CPdfiumRect& a, const CPdfiumRect& b, bool first) {
  if (first) return b;
  CPdfiumRect u = a;
  u.Union(b);
  return u;
}

}  // namespace

float PinnedTextWidth(const std::wstring& text, const std::wstring& font, bool bold, bool italic, float size) {
  return GetTextWidth(text, font, bold, italic, size);
}

TestPage::TestPage(float width, float height, const std::string& pageEntries, const std::string& content,
                   const std::string& resources, const std::vector<std::string>& extra) {
  const std::string entries =
      "/MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(height) + "] " + pageEntries;
  layout_test::LoadedPage loaded = layout_test::LoadPage(layout_test::OnePagePdf(content, resources, entries, extra));
  // The document is held beside the page so that it lives as long as the fixture. Members are
  // destroyed in reverse order of declaration: the layout page, the engine page, then the
  // document.
  document_ = std::move(loaded.document);
  engine_ = loaded.page;
  // An ASSERT macro returns from the function and cannot be used in a constructor, so a failed
  // load is recorded and the constructor carries on.
  EXPECT_TRUE(layout_.Load(engine_, nullptr));
}

CPdfiumRect TestPage::PageRect(const DeviceBox& box) const {
  // The upper edge goes in as bottom, since it is the smaller y in device space.
  return layout_.DeviceToPageRect(CPdfiumRect::FromLRBT(box.left, box.right, box.upper, box.lower));
}

std::unique_ptr<CTextWord> MakeWord(const TestPage& page, const std::wstring& text, const DeviceBox& box,
                                    const std::wstring& font, float size, uint8_t style) {
  auto word = std::make_unique<CTextWord>();
  word->text = text;
  word->fontName = font;
  word->secondFontName = font;
  word->fontSize = size;
  word->styleBits = style;
  word->rect = page.PageRect(box);
  const size_t n = text.size();
  // Empty text would divide by zero, so its step is 0 and no character entries are made. Otherwise
  // neighbours share an edge: four characters over a width of 20 start at 0, 5, 10 and 15 from the
  // left and end at 5, 10, 15 and 20.
  const float step = n ? (word->rect.right - word->rect.left) / static_cast<float>(n) : 0.0f;
  for (size_t i = 0; i < n; ++i) {
    word->charStarts.push_back(word->rect.left + step * static_cast<float>(i));
    word->charEnds.push_back(word->rect.left + step * static_cast<float>(i + 1));
  }
  word->textColor = Rgb(0, 0, 0);
  return word;
}

std::unique_ptr<CTextLine> MakeLine(std::vector<std::unique_ptr<CTextWord>> words) {
  auto line = std::make_unique<CTextLine>();
  bool first = true;
  for (auto& word : words) {
    line->rect = UnionOf(line->rect, word->rect, first);
    first = false;
    line->words.push_back(std::move(word));
  }
  return line;
}

std::unique_ptr<CTextParagraph> MakeBlock(std::vector<std::unique_ptr<CTextLine>> lines) {
  auto block = std::make_unique<CTextParagraph>();
  bool first = true;
  for (auto& line : lines) {
    block->rect = UnionOf(block->rect, line->rect, first);
    first = false;
    block->lines.push_back(std::move(line));
  }
  return block;
}

std::unique_ptr<CTextColumn> MakeColumn(std::vector<std::unique_ptr<CTextParagraph>> blocks) {
  auto column = std::make_unique<CTextColumn>();
  bool first = true;
  for (auto& block : blocks) {
    column->rect = UnionOf(column->rect, block->rect, first);
    first = false;
    column->paragraphs.push_back(std::move(block));
  }
  return column;
}

std::shared_ptr<CTextBand> MakeBand(std::vector<std::unique_ptr<CTextColumn>> lines) {
  auto band = std::make_shared<CTextBand>();
  bool first = true;
  for (auto& line : lines) {
    band->rect = UnionOf(band->rect, line->rect, first);
    first = false;
    band->columns.push_back(std::move(line));
  }
  return band;
}

std::shared_ptr<CTextFrame> MakeFrame(std::vector<std::shared_ptr<CTextBand>> paragraphs) {
  auto frame = std::make_shared<CTextFrame>();
  bool first = true;
  for (auto& paragraph : paragraphs) {
    frame->rect = UnionOf(frame->rect, paragraph->rect, first);
    first = false;
    frame->bands.push_back(std::move(paragraph));
  }
  return frame;
}

std::unique_ptr<CTextColumn> ColumnOfWords(std::vector<std::unique_ptr<CTextWord>> words) {
  std::vector<std::unique_ptr<CTextLine>> lines;
  lines.push_back(MakeLine(std::move(words)));
  std::vector<std::unique_ptr<CTextParagraph>> blocks;
  blocks.push_back(MakeBlock(std::move(lines)));
  return MakeColumn(std::move(blocks));
}

std::vector<std::shared_ptr<CPathElement>> AddPathElements(TestPage& page) {
  std::vector<std::shared_ptr<CPathElement>> elements;
  uint64_t order = 0;
  for (CPdfiumPageObject* object : layout_test::ParsedObjects(*page.EnginePage())) {
    if (!object || !object->IsPath()) continue;
    auto element = std::make_shared<CPathElement>(object->AsPath(), CPdfiumMatrix());
    element->rect = object->GetBBox();
    // Counted up only for paths, so other objects on the page leave no gap in the numbers.
    element->orderNumber = ++order;
    page.Page().pathElements.push_back(element);
    elements.push_back(element);
  }
  return elements;
}

TestGrid MakeTableGrid(int rows, int columns, const CPdfiumRect& area, float borderWidth) {
  TestGrid result;
  if (borderWidth > 0.0f) {
    auto styled = std::make_unique<CStyledPageGrid>(0, CGridTolerances(), nullptr, nullptr);
    CGridVertexBorders drawn;
    drawn.horizontal = drawn.vertical = CGridBorder{1, 0, borderWidth, 0xFF000000};
    // One entry for each vertex, not each cell: 2 rows by 3 columns have 3 * 4 = 12 vertices.
    styled->vertexBorders.assign(static_cast<size_t>((rows + 1) * (columns + 1)), drawn);
    result.grid = std::move(styled);
  } else {
    result.grid = std::make_unique<CPageGrid>(0, CGridTolerances());
  }
  CPageGrid& grid = *result.grid;
  for (int i = 0; i <= rows; ++i) {
    CGridEdge edge;
    // Rows and columns must be at least 1, as both are divisors. Edges rise from area.bottom: two
    // rows between 100 and 140 give 100, 120 and 140, so row 0 starts at the bottom value.
    edge.position = area.bottom + (area.top - area.bottom) * static_cast<float>(i) / static_cast<float>(rows);
    grid.rowEdges.push_back(edge);
  }
  for (int j = 0; j <= columns; ++j) {
    CGridEdge edge;
    edge.position = area.left + (area.right - area.left) * static_cast<float>(j) / static_cast<float>(columns);
    grid.columnEdges.push_back(edge);
  }
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      // The size is read before the cell is added, so the entry is that cell's own index, row by
      // row: with 3 columns, row 1 and column 2 map to 1 * 3 + 2 = 5.
      grid.cellMap.push_back(static_cast<int32_t>(grid.cells.size()));
      // Cells and table receive the page grid's raw address. It is on the heap, so it stays valid
      // when the TestGrid is moved, but result.grid has to be kept alive with the table.
      grid.cells.emplace_back(0u, i, 1, j, 1, &grid);
    }
  }
  result.table = std::make_shared<CTableGrid>(&grid, 0);
  return result;
}

CPdfiumColor Rgb(float r, float g, float b) {
  CPdfiumColor color(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  // Components run from 0 to 1, so 1 stands for a full 255.
  const float values[3] = {r, g, b};
  color.SetValue(values);
  return color;
}

}  // namespace export_test
