/*
 * Builds layout trees in memory and hands out the streams a writer fills, so a test can run a
 * writer on a known page and then read back its bytes. A page is loaded from a generated PDF, then
 * the helpers hang nodes on it from the top down, each returning the node that the next call
 * needs. Parents hold their children by pointer, so a returned reference stays valid when siblings
 * are added later. Both kinds of table go through one routine that fills the grid before wrapping
 * it.
 */
#include "tests/writers/web/web_test_fixture.h"

#include <span>

#include "layout/model/path_element.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/styled_page_grid.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_color_space.h"

namespace web_test {

// Without a loaded source page the layout page stays unbound, yet a page object is still made over
// it.
TestPage::TestPage(float width, float height, int rotate, const std::string& content) {
  std::string entries = "/MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(height) + "]";
  if (rotate) entries += " /Rotate " + std::to_string(rotate);
  laidOut->source = layout_test::LoadPage(layout_test::OnePagePdf(content, "<< >>", entries));
  if (laidOut->source.page) laidOut->page.Load(laidOut->source.page, nullptr);
  object_ = PdfRef<CLayoutPageObject>(NewPageObject(laidOut));
}

CLayoutPageObject* NewPageObject(const std::shared_ptr<LaidOut>& laidOut) {
  // The aliasing shared_ptr points at the page but counts references on the whole LaidOut, so the
  // loaded PDF page lives as long as the page object does.
  return new CLayoutPageObject(std::shared_ptr<CLayoutPage>(laidOut, &laidOut->page));
}

void TestPage::AddPaths() {
  if (!laidOut->source.page) return;
  uint64_t order = 0;
  for (CPdfiumPageObject* object : layout_test::ParsedObjects(*laidOut->source.page)) {
    if (!object || !object->IsPath()) continue;
    auto element = std::make_shared<CPathElement>(object->AsPath(), CPdfiumMatrix());
    element->rect = object->GetBBox();
    // Only paths take a number: a text object followed by two paths yields 1 and 2. A second call
    // would append the same paths again, numbered from 1.
    element->orderNumber = ++order;
    page().pathElements.push_back(element);
  }
}

CPdfiumColor Rgb(float r, float g, float b) {
  CPdfiumColor color(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  const float values[] = {r, g, b};
  color.SetValue(values);
  return color;
}

CTextFrame& AddFrame(CLayoutPage& page, uint32_t direction, bool vertical) {
  auto frame = std::make_shared<CTextFrame>();
  frame->direction = direction;
  frame->vertical = vertical;
  page.items.push_back(frame);
  return *frame;
}

CTextBand& AddBand(CTextFrame& frame) {
  frame.bands.push_back(std::make_shared<CTextBand>());
  return *frame.bands.back();
}

CTextColumn& AddColumn(CTextBand& band) {
  band.columns.push_back(std::make_unique<CTextColumn>());
  return *band.columns.back();
}

CTextColumn& AddFloatingLine(CTextFrame& frame) {
  frame.floatingLines.push_back(std::make_unique<CTextColumn>());
  return *frame.floatingLines.back();
}

CTextParagraph& AddParagraph(CTextColumn& column) {
  column.paragraphs.push_back(std::make_unique<CTextParagraph>());
  return *column.paragraphs.back();
}

CTextLine& AddLine(CTextParagraph& paragraph) {
  paragraph.lines.push_back(std::make_unique<CTextLine>());
  return *paragraph.lines.back();
}

// Leaves the boxes of the line and the paragraph untouched; a test that needs them sets them
// itself or uses AddTextParagraph.
CTextWord& AddWord(CTextLine& line, const std::wstring& text, const CPdfiumRect& rect) {
  auto word = std::make_unique<CTextWord>();
  word->text = text;
  word->rect = rect;
  word->fontName = L"Liberation Serif";
  word->secondFontName = L"Liberation Serif";
  word->fontSize = 12.0f;
  word->textColor = Rgb(0, 0, 0);
  line.words.push_back(std::move(word));
  return *line.words.back();
}

// `texts` must not be empty, since the line's box is taken from the first and last words. "Hello"
// and "world" at (72, 700) span 72 to 122 and 126 to 176, so the box is 72 to 176 by 697 to 709.
// Words added afterwards don't widen it.
CTextParagraph& AddTextParagraph(CTextFrame& frame, const std::vector<std::wstring>& texts, float x, float y) {
  CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(frame)));
  CTextLine& line = AddLine(paragraph);
  for (const std::wstring& text : texts) {
    float width = 10.0f * static_cast<float>(text.size());
    AddWord(line, text, CPdfiumRect::FromLRBT(x, x + width, y - 3, y + 9));
    x += width + 4;
  }
  line.rect = CPdfiumRect::FromLRBT(line.words.front()->rect.left, line.words.back()->rect.right, y - 3, y + 9);
  paragraph.rect = line.rect;
  return paragraph;
}

namespace {

// A table grid that owns its page grid.
class OwningTableGrid final : public CTableGrid {
 public:
  // The base is initialised before owned_, so source.get() still yields the grid there; only then
  // does the ownership move.
  OwningTableGrid(std::unique_ptr<CPageGrid> source, int32_t rotation)
      : CTableGrid(source.get(), rotation), owned_(std::move(source)) {}

 private:
  std::unique_ptr<CPageGrid> owned_;
};

CTableGrid& AddGridTable(CLayoutPage& page, std::unique_ptr<CPageGrid> grid, const std::vector<float>& rows,
                         const std::vector<float>& columns, const std::vector<GridCellSpec>& cells, int32_t rotation) {
  for (float y : rows) grid->rowEdges.emplace_back().position = y;
  for (float x : columns) grid->columnEdges.emplace_back().position = x;
  const int32_t width = static_cast<int32_t>(columns.size()) - 1;
  // -2 marks a position that no cell covers.
  grid->cellMap.assign(static_cast<size_t>(grid->RowCount() * grid->ColumnCount()), -2);
  for (const GridCellSpec& spec : cells) {
    const auto index = static_cast<int32_t>(grid->cells.size());
    grid->cells.emplace_back(0, spec.row, spec.rowSpan, spec.column, spec.columnSpan, grid.get());
    // A spanning cell writes its index at every position it covers. With three column edges the
    // width is 2, so cells {0, 2, 0, 1}, {0, 1, 1, 1} and {1, 1, 1, 1} give the map 0, 1, 0, 2.
    // Spans must stay inside the grid, and where two overlap the later one wins.
    for (int32_t r = spec.row; r < spec.row + spec.rowSpan; ++r)
      for (int32_t c = spec.column; c < spec.column + spec.columnSpan; ++c)
        grid->cellMap[static_cast<size_t>(r * width + c)] = index;
  }
  auto table = std::make_shared<OwningTableGrid>(std::move(grid), rotation);
  page.tables.push_back(table);
  return *table;
}

}  // namespace

CTableGrid& AddTable(CLayoutPage& page, const std::vector<float>& rows, const std::vector<float>& columns,
                     const std::vector<GridCellSpec>& cells, int32_t rotation) {
  return AddGridTable(page, std::make_unique<CPageGrid>(0, CGridTolerances{}), rows, columns, cells, rotation);
}

CTableGrid& AddTracedTable(CLayoutPage& page, const std::vector<float>& rows, const std::vector<float>& columns,
                           const std::vector<GridCellSpec>& cells) {
  auto grid = std::make_unique<CStyledPageGrid>(0, CGridTolerances{}, nullptr, nullptr);
  // Borders belong to edge crossings, not cells: three row edges and three column edges need nine.
  grid->vertexBorders.assign(rows.size() * columns.size(), CGridVertexBorders{});
  return AddGridTable(page, std::move(grid), rows, columns, cells, 0);
}

IPdfStream* Holder::GetStream() {
  // With `available` at 1 the first call gets a stream and later ones null.
  if (available-- <= 0) return nullptr;
  streams.push_back(std::make_unique<TestMemoryStream>());
  // The limit is copied here, so changing the holder's limit later affects new streams only.
  streams.back()->writeLimit = writeLimit;
  return streams.back().get();
}

std::string Bytes(const TestMemoryStream& stream) { return std::string(stream.bytes.begin(), stream.bytes.end()); }

}  // namespace web_test
