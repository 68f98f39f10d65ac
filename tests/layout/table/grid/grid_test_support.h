#pragma once

// Helpers for the grid analysis tests: one-page PDFs written by hand,
// tables drawn in content-stream syntax, corpus pages, and an analysis run
// over a page's private layer copy, as page capture runs it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "layout/table/grid/page_grid_analyzer.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/render/pdfium_render_context.h"

class CPdfiumBitmap;
class CPdfiumDocument;
class CPdfiumPathObject;

namespace gridtest {

// The PDF platform (with the render module) runs for the whole test
// program, started by a test environment of the support file.

// A document and its parser; document is null when it does not open.
struct OpenedDocument {
  std::unique_ptr<CPdfiumParser> parser;
  CPdfiumDocument* document = nullptr;
};
OpenedDocument OpenBytes(const std::vector<uint8_t>& bytes);
// Loads and parses page `index` of `document`.
std::unique_ptr<CPdfiumPage> ParsePage(CPdfiumDocument* document, int index);
// Draws `holder` (a page or a copy of its lists) at one pixel per point.
std::unique_ptr<CPdfiumBitmap> Draw(CPdfiumPage* page, CPdfiumPageObjects* holder);

// Resources with the font F1 (Helvetica) that Text() uses.
inline constexpr std::string_view kTextResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

// A text object showing "x" at (x, y).
std::string Text(float x, float y);
// A stream object in PDF syntax.
std::string StreamObject(std::string_view dict, std::string_view data);
// The bytes of a one-page PDF: objects 1 catalog, 2 page tree, 3 the page
// (with `mediaBox` and `resources`), `extra` from 4 on, then the content.
std::vector<uint8_t> BuildPdf(std::string_view content, std::string_view mediaBox = "0 0 612 792",
                              std::string_view resources = kTextResources, const std::vector<std::string>& extra = {});

// Content stroking a table of hairlines (or lines `width` wide): row
// edges at `ys`, column edges at `xs`, every line drawn as its own path.
std::string RuledTable(const std::vector<float>& xs, const std::vector<float>& ys, float width = 0.0f);

// A parsed page with the layout run's private copy of its object lists.
class CGridPage {
 public:
  explicit CGridPage(const std::vector<uint8_t>& bytes, int pageIndex = 0);
  static std::unique_ptr<CGridPage> FromCorpus(std::string_view name, int pageIndex = 0);

  bool ok() const { return page_ != nullptr; }
  CPdfiumPage* page() const { return page_.get(); }
  // The copy the run reads and removes from.
  CPdfiumPageObjects* copy() const { return copy_; }
  // Runs an analysis with `flags` over the copy.
  std::unique_ptr<CPageGridAnalyzer> Analyze(uint32_t flags = 0x80, uint32_t keepAllGrids = 0) const;

 private:
  OpenedDocument opened_;
  std::unique_ptr<CPdfiumPage> page_;
  std::unique_ptr<CPdfiumRenderContext> layers_;
  CPdfiumPageObjects* copy_ = nullptr;
};

// A free-standing path object (points in its own space, identity matrix
// unless given) with its box computed.
struct PathPoint {
  float x;
  float y;
  uint8_t flags;  // 6 move, 2 line, 4 curve, | 1 close
};
std::unique_ptr<CPdfiumPathObject> MakePath(const std::vector<PathPoint>& points, bool fill, bool stroke,
                                            float lineWidth = 0.0f);
// A closed five-point rectangle path.
std::unique_ptr<CPdfiumPathObject> MakeRectPath(float left, float bottom, float right, float top, bool fill,
                                                bool stroke);

// Sets a path's fill (stroke) colour to 0xRRGGBB in DeviceRGB.
void SetFillColor(CPdfiumPathObject& path, uint32_t rgb);
void SetStrokeColor(CPdfiumPathObject& path, uint32_t rgb);

// The grid's shape as "rows x columns".
std::string Shape(const CPageGrid& grid);

}  // namespace gridtest
