#pragma once

// Pages for the sheet grid builder tests: a bound layout page of a given
// size and rotation whose text lines, table grids, paths and pictures the
// tests place by hand (page space, y up), and corpus pages laid out in
// sheet mode by the real stages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/sheet/sheet_table_builder.h"
#include "pdf/model/engine_document.h"
#include "tests/layout/model/page_fixture.h"

class CPdfiumPathObject;

namespace sheet_test {

struct Word {
  std::wstring text;
  float left, bottom, right, top;
};

// A table cell spanning table positions from (row, column), rows counted
// from the lowest.
struct Span {
  int row, column, rowSpan, columnSpan;
};

class CSheetFixture {
 public:
  explicit CSheetFixture(float width = 600.0f, float height = 800.0f, int rotate = 0);
  ~CSheetFixture();

  // A new top-level text frame; `direction` 0 to 3, `rotation` for a
  // frame of words at another angle.
  CTextFrame* Frame();
  CTextFrame* RotatedFrame(int32_t rotation);
  // A raw line of `frame` (the first frame when null) holding the words,
  // its rectangle their union.
  CTextLine* Line(const std::vector<Word>& words, CTextFrame* frame = nullptr);
  // A table grid with column edges `xs` and row edges `ys` (ascending,
  // page space), one cell per position except the spans given.
  CTableGrid* Table(const std::vector<float>& xs, const std::vector<float>& ys, const std::vector<Span>& spans = {},
                    int rotation = 0);
  // A rectangle path (filled with 0xRRGGBB when `fill` is not negative,
  // alpha `alpha`) or, with `segment`, a straight line across it.
  CPathElement* Path(const CPdfiumRect& rect, int64_t fill = -1, float alpha = 1.0f, bool segment = false);
  // A plain picture element.
  CPageElement* Picture(const CPdfiumRect& rect);

  CLayoutPage& page() { return layout_; }
  // A builder over the page.
  std::unique_ptr<CSheetTableBuilder> Builder() { return std::make_unique<CSheetTableBuilder>(&layout_); }

 private:
  layout_test::LoadedPage loaded_;
  CLayoutPage layout_;
  std::vector<std::unique_ptr<CPageGrid>> grids_;
  std::vector<std::unique_ptr<CPdfiumPathObject>> paths_;
};

// A corpus page (or any PDF bytes) laid out in sheet mode (kind 8, or 9)
// by the default stages; the page keeps its sheet grid.
class CSheetRun {
 public:
  static std::unique_ptr<CSheetRun> FromCorpus(const std::string& name, int pageIndex, uint32_t kind = 8);
  static std::unique_ptr<CSheetRun> FromBytes(const std::string& bytes, int pageIndex, uint32_t kind = 8);

  bool loaded = false;
  std::unique_ptr<CEngineDocument> document;
  std::shared_ptr<CLayoutContext> context;
  CLayoutPage page;

 private:
  void Run(int pageIndex, uint32_t kind);
};

// The words of a cell's blocks whose device centres lie in its area, in
// block order.
std::vector<std::wstring> WordsInArea(const CLayoutPage& page, const CSheetCell& cell);
// All words of a cell's blocks, in order, joined by spaces and with "/"
// between blocks.
std::string CellText(const CSheetCell& cell);

}  // namespace sheet_test
