#pragma once

// Pages, text items and measuring for the export tests: a laid-out page
// bound to a one-page PDF (no layout run), so that its transforms are the
// real ones, with text items, elements and grids placed by hand in device
// coordinates (points, y down from the page's upper edge). The pinned test
// fonts are the installed set for the whole test program, so that every
// width the exporters measure is the same on every machine.

#include <memory>
#include <string>
#include <vector>

#include "layout/model/path_element.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_band.h"
#include "layout/model/text_frame.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_color.h"

namespace export_test {

// A rectangle in device coordinates: left, upper edge, right, lower edge.
struct DeviceBox {
  float left = 0, upper = 0, right = 0, lower = 0;
};

class TestPage {
 public:
  // A page of `width` x `height` points with `pageEntries` (such as
  // "/Rotate 90") and `content`.
  explicit TestPage(float width = 612, float height = 792, const std::string& pageEntries = "",
                    const std::string& content = "", const std::string& resources = "<< >>",
                    const std::vector<std::string>& extra = {});
  CLayoutPage& Page() { return layout_; }
  const std::shared_ptr<CEnginePage>& EnginePage() const { return engine_; }
  // The page-space rectangle of a device box.
  CPdfiumRect PageRect(const DeviceBox& box) const;

 private:
  std::unique_ptr<CEngineDocument> document_;
  std::shared_ptr<CEnginePage> engine_;
  CLayoutPage layout_;
};

// A word item over a device box, its characters spread evenly across it.
std::unique_ptr<CTextWord> MakeWord(const TestPage& page, const std::wstring& text, const DeviceBox& box,
                                    const std::wstring& font = L"Arial", float size = 12.0f, uint8_t style = 0);
// A text line holding the words, its rectangle their union.
std::unique_ptr<CTextLine> MakeLine(std::vector<std::unique_ptr<CTextWord>> words);
// A block (paragraph item) of lines, its rectangle their union.
std::unique_ptr<CTextParagraph> MakeBlock(std::vector<std::unique_ptr<CTextLine>> lines);
// A line of blocks (column item).
std::unique_ptr<CTextColumn> MakeColumn(std::vector<std::unique_ptr<CTextParagraph>> blocks);
// A paragraph of lines (band item).
std::shared_ptr<CTextBand> MakeBand(std::vector<std::unique_ptr<CTextColumn>> lines);
// A frame of paragraphs with direction 0.
std::shared_ptr<CTextFrame> MakeFrame(std::vector<std::shared_ptr<CTextBand>> paragraphs);

// One block of one line of the words, as a column, for short fixtures.
std::unique_ptr<CTextColumn> ColumnOfWords(std::vector<std::unique_ptr<CTextWord>> words);

// Path elements for every path of the page's content, order numbers 1, 2,
// ... in drawing order, appended to the page's path list.
std::vector<std::shared_ptr<CPathElement>> AddPathElements(TestPage& page);

// A table grid of rows x columns equal cells over a page-space rectangle,
// each cell 1 x 1, and the page grid it stands on. With a border width the
// grid is a styled one whose every side is drawn that wide in black.
struct TestGrid {
  std::unique_ptr<CPageGrid> grid;
  std::shared_ptr<CTableGrid> table;
};
TestGrid MakeTableGrid(int rows, int columns, const CPdfiumRect& area, float borderWidth = 0.0f);

// An opaque DeviceRGB colour.
CPdfiumColor Rgb(float r, float g, float b);

// Text widths in the pinned fonts, as the exporters measure them.
float PinnedTextWidth(const std::wstring& text, const std::wstring& font, bool bold, bool italic, float size);

}  // namespace export_test
