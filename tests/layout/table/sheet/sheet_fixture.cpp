/*
 * Supplies the sheet tests with pages made by hand and pages laid out by the page pipeline. The
 * fixture loads an empty one-page PDF, then its methods append frames, lines, tables, paths and
 * pictures straight to the layout page's lists and return raw pointers for further changes. Grids
 * and path objects belong to the fixture and the page only points at them. A run instead opens a
 * document, binds it to a new context and lays out one page.
 */
#include "tests/layout/table/sheet/sheet_fixture.h"

#include "layout/model/raster_element.h"
#include "layout/model/rotated_text_frame.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/pdf/model/model_test_support.h"

namespace sheet_test {

namespace {

// std::to_string writes fixed notation with six decimals, 600 as "600.000000", so the media box
// never holds an exponent, which PDF numbers do not allow.
std::string Number(float v) {
  std::string s = std::to_string(v);
  return s;
}

}  // namespace

CSheetFixture::CSheetFixture(float width, float height, int rotate) {
  const std::string entries = "/MediaBox [0 0 " + Number(width) + " " + Number(height) + "] /Rotate " +
                              std::to_string(rotate);
  loaded_ = layout_test::LoadPage(layout_test::OnePagePdf("", "<< >>", entries));
  if (loaded_.page) layout_.Load(loaded_.page, nullptr);
}

// Members go in reverse order of declaration, so paths_ and grids_ would be destroyed while
// layout_ still held elements and tables pointing into them.
CSheetFixture::~CSheetFixture() {
  // The layout page's elements point at the path objects; drop them first.
  layout_.Reset();
}

CTextFrame* CSheetFixture::Frame() {
  layout_.items.push_back(std::make_shared<CTextFrame>());
  return layout_.items.back().get();
}

CTextFrame* CSheetFixture::RotatedFrame(int32_t rotation) {
  layout_.items.push_back(std::make_shared<CRotatedTextFrame>(rotation));
  return layout_.items.back().get();
}

CTextLine* CSheetFixture::Line(const std::vector<Word>& words, CTextFrame* frame) {
  // With no frame given, the page's first frame takes the line, and a page without frames gets
  // one.
  if (!frame) frame = layout_.items.empty() ? Frame() : layout_.items.front().get();
  auto line = std::make_unique<CTextLine>();
  bool first = true;
  for (const Word& w : words) {
    auto word = std::make_unique<CTextWord>();
    word->text = w.text;
    word->rect = CPdfiumRect::FromLRBT(w.left, w.right, w.bottom, w.top);
    word->fontSize = w.top - w.bottom;
    if (first) {
      line->rect = word->rect;
      first = false;
    } else {
      line->rect.Union(word->rect);
    }
    line->words.push_back(std::move(word));
  }
  frame->rawLines.push_back(std::move(line));
  return frame->rawLines.back().get();
}

// N edges make N - 1 rows or columns. Given xs {0, 50, 100}, ys {0, 20, 40} and the span {0, 0, 1,
// 2}, the span becomes cell 0 and the two positions of the upper row cells 1 and 2, so cellMap
// reads {0, 0, 1, 2}. Spans must lie inside the grid and not overlap.
CTableGrid* CSheetFixture::Table(const std::vector<float>& xs, const std::vector<float>& ys,
                                 const std::vector<Span>& spans, int rotation) {
  auto grid = std::make_unique<CPageGrid>(static_cast<int32_t>(grids_.size()), CGridTolerances::ForFlags(0x80));
  for (float y : ys) grid->rowEdges.push_back({y, 0, 0, {}});
  for (float x : xs) grid->columnEdges.push_back({x, 0, 0, {}});
  const int rows = static_cast<int>(ys.size()) - 1;
  const int columns = static_cast<int>(xs.size()) - 1;
  grid->cellMap.assign(static_cast<size_t>(rows * columns), -1);
  auto at = [&](int r, int c) -> int32_t& { return grid->cellMap[static_cast<size_t>(r * columns + c)]; };
  for (const Span& s : spans) {
    for (int r = s.row; r < s.row + s.rowSpan; ++r) {
      // The size before emplace_back is the index the new cell will get, so the map is written
      // first.
      for (int c = s.column; c < s.column + s.columnSpan; ++c) at(r, c) = static_cast<int32_t>(grid->cells.size());
    }
    grid->cells.emplace_back(0, s.row, s.rowSpan, s.column, s.columnSpan, grid.get());
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (at(r, c) != -1) continue;
      at(r, c) = static_cast<int32_t>(grid->cells.size());
      grid->cells.emplace_back(0, r, 1, c, 1, grid.get());
    }
  }
  layout_.tables.push_back(std::make_shared<CTableGrid>(grid.get(), rotation));
  grids_.push_back(std::move(grid));
  return layout_.tables.back().get();
}

// A negative fill gives a stroked path without fill, zero or more a filled path without stroke, so
// black (0) stays distinct from none. Alpha is applied to filled paths only.
CPathElement* CSheetFixture::Path(const CPdfiumRect& rect, int64_t fill, float alpha, bool segment) {
  auto path = std::make_unique<CPdfiumPathObject>();
  path->DefaultStates();
  CPdfiumPathData* data = path->path.GetWritable();
  auto add = [&](float x, float y, uint8_t flags) {
    CPdfiumPathPoint p;
    p.x = x;
    p.y = y;
    p.flags = flags;
    data->AppendPoint(p);
  };
  if (segment) {
    add(rect.left, rect.bottom, 6);
    add(rect.right, rect.top, 2);
  } else {
    add(rect.left, rect.bottom, 6);
    add(rect.right, rect.bottom, 2);
    add(rect.right, rect.top, 2);
    add(rect.left, rect.top, 3);
  }
  path->fillMode = fill >= 0 ? PdfiumFillMode::kWinding : PdfiumFillMode::kNone;
  path->stroke = fill < 0;
  if (fill >= 0) {
    // For 0xFF8000 the components are 255, 128 and 0, stored as 1.0, about 0.502 and 0.0.
    const uint32_t rgb = static_cast<uint32_t>(fill);
    const std::vector<float> values = {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f,
                                       static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
                                       static_cast<float>(rgb & 0xFF) / 255.0f};
    path->colorState.SetFillColor(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB), values);
    if (alpha != 1.0f) path->generalState.SetFillAlpha(alpha);
  }
  path->CalcBoundingBox();
  auto element = std::make_shared<CPathElement>(path.get(), CPdfiumMatrix());
  // Set after construction, so the element carries exactly the rectangle the test passed.
  element->rect = rect;
  layout_.pathElements.push_back(element);
  paths_.push_back(std::move(path));
  return element.get();
}

CPageElement* CSheetFixture::Picture(const CPdfiumRect& rect) {
  layout_.pictureElements.push_back(std::make_shared<CRasterElement>(rect));
  return layout_.pictureElements.back().get();
}

// The result is never null: when the document fails to load, `loaded` stays false and there is no
// context.
std::unique_ptr<CSheetRun> CSheetRun::FromCorpus(const std::string& name, int pageIndex, uint32_t kind) {
  auto run = std::make_unique<CSheetRun>();
  run->document = std::make_unique<CEngineDocument>();
  if (model_test::LoadCorpus(*run->document, name) != kEngineLoadSuccess) return run;
  run->Run(pageIndex, kind);
  return run;
}

std::unique_ptr<CSheetRun> CSheetRun::FromBytes(const std::string& bytes, int pageIndex, uint32_t kind) {
  auto run = std::make_unique<CSheetRun>();
  run->document = std::make_unique<CEngineDocument>();
  if (model_test::LoadBytes(*run->document, bytes) != kEngineLoadSuccess) return run;
  run->Run(pageIndex, kind);
  return run;
}

void CSheetRun::Run(int pageIndex, uint32_t kind) {
  context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(document.get());
  context->SetOutputKind(kind);
  context->resolution = 48;
  std::shared_ptr<CEnginePage> enginePage = document->GetPage(pageIndex);
  loaded = enginePage && page.Load(enginePage, context);
}

// Left and bottom edges count as inside, right and top do not, so a centre at x = 20 belongs to a
// cell from 20 to 40 and not to its neighbour from 0 to 20.
std::vector<std::wstring> WordsInArea(const CLayoutPage& page, const CSheetCell& cell) {
  std::vector<std::wstring> words;
  for (const CTextLine* block : cell.blocks) {
    for (const auto& word : block->words) {
      if (!word) continue;
      const CPdfiumRect d = page.PageToDeviceRect(word->rect);
      const float x = (d.left + d.right) * 0.5f;
      const float y = (d.bottom + d.top) * 0.5f;
      if (cell.rect.left <= x && x < cell.rect.right && cell.rect.bottom <= y && y < cell.rect.top) {
        words.push_back(word->text);
      }
    }
  }
  return words;
}

std::string CellText(const CSheetCell& cell) {
  std::string text;
  for (const CTextLine* block : cell.blocks) {
    // The slash waits for earlier text, so an empty first block adds none; blocks "a b" and "c"
    // give "a b/c".
    if (!text.empty()) text += "/";
    bool first = true;
    for (const auto& word : block->words) {
      if (!word) continue;
      if (!first) text += " ";
      first = false;
      for (wchar_t ch : word->text) text += ch < 128 ? static_cast<char>(ch) : '?';
    }
  }
  return text;
}

}  // namespace sheet_test
