#include "writers/web/html/html_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/grid_border.h"
#include "layout/table/grid/grid_cell.h"
#include "layout/table/grid/grid_edge.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "writers/ooxml/number_text.h"
#include "writers/web/html/html_table_element.h"
#include "writers/web/html/html_page_builder.h"

namespace {

bool Contains(const CPdfiumRect& outer, const CPdfiumRect& inner) {
  return outer.left <= inner.left && outer.right >= inner.right && outer.bottom <= inner.bottom &&
         outer.top >= inner.top;
}

const CTextWord* FirstPieceOf(const CTextBand& band) {
  for (const auto& column : band.columns) {
    if (column->paragraphs.empty()) return nullptr;
    const CTextParagraph& paragraph = *column->paragraphs.front();
    if (paragraph.lines.empty()) return nullptr;
    for (const auto& word : paragraph.lines.front()->words)
      if (word) return word.get();
    return nullptr;
  }
  return nullptr;
}

// True when a page picture holds the table's whole rectangle (edges may
// touch): the picture shows its rulings and fills.
bool InPicture(const CLayoutPage& page, const CPdfiumRect& rect) {
  for (const auto& picture : page.pictureElements)
    if (picture && Contains(picture->rect, rect)) return true;
  return false;
}

// "#RRGGBB" of an ARGB colour.
std::wstring HexColour(uint32_t color) {
  std::string hex = "#";
  for (int shift = 16; shift >= 0; shift -= 8) hex += ByteToHex(static_cast<int>((color >> shift) & 0xFF));
  return std::wstring(hex.begin(), hex.end());
}

// One side as a CSS border: its width in pixels (at least a quarter
// point), its dash kind and its own colour; "none" when no ruling covers
// it or its colour is fully transparent.
std::wstring SideStyle(const CGridBorder& side) {
  if (!side.drawn || (side.color >> 24) == 0) return L"none";
  const wchar_t* kind = side.dashStyle == 0 ? L" solid " : side.dashStyle == 2 ? L" dotted " : L" dashed ";
  return HtmlPixels(std::max(side.width, 0.25f)) + kind + HexColour(side.color);
}

// True when the layout traced some ruling of the table: its sides then
// carry their own look, drawn or not.
bool HasDrawnSide(const CTableGrid& table) {
  for (int32_t r = 0; r < table.rows; ++r)
    for (int32_t c = 0; c < table.columns; ++c)
      for (int32_t side : {kBorderLeft, kBorderBottom, kBorderRight, kBorderTop})
        if (table.GetCellBorder(r, c, side).drawn) return true;
  return false;
}

// True when the table was read from the page's aligned text: its sides
// are drawn only where the layout found a rule, none elsewhere.
bool IsTextTable(const CTableGrid& table, const CLayoutPage& page) {
  return std::any_of(page.textGrids.begin(), page.textGrids.end(),
                     [&](const std::shared_ptr<CPageGrid>& grid) { return grid && grid.get() == table.grid; });
}

// The style of a cell covering table rows `bottom` to `top` and columns
// `first` to `last`: each side as the layout drew it, the left and top
// read at the top-left position, the right at the top-right one and the
// bottom at the bottom-right one.
std::wstring TracedCellStyle(const CTableGrid& table, int32_t bottom, int32_t top, int32_t first, int32_t last) {
  return L" style=\"padding:0;border-left:" + SideStyle(table.GetCellBorder(top, first, kBorderLeft)) +
         L";border-top:" + SideStyle(table.GetCellBorder(top, first, kBorderTop)) +
         L";border-right:" + SideStyle(table.GetCellBorder(top, last, kBorderRight)) +
         L";border-bottom:" + SideStyle(table.GetCellBorder(bottom, last, kBorderBottom)) + L"\"";
}

void WriteCellText(std::wstring& out, const CTextFrame& frame, const CPdfiumMatrix& matrix,
                   const HtmlPageOptions& options) {
  for (const auto& band : frame.bands) {
    if (!band) continue;
    const CTextWord* word = FirstPieceOf(*band);
    if (!word) continue;
    const CTextWord style = HtmlBlockStyle(*word);
    const CTextWord* first = &style;
    HtmlPageOptions copy = options;
    const CTextBand& paragraphs = *band;
    copy.ContentWriter = [&paragraphs, matrix, options, first](std::wstring& o) {
      for (const auto& column : paragraphs.columns)
        for (const auto& paragraph : column->paragraphs) HtmlParagraphRtl(o, *paragraph, matrix, options, first);
    };
    HtmlSpanStyle(out, *first, copy, nullptr, L"div");
  }
}

}  // namespace

void HtmlTable(std::wstring& out, const HtmlPageOptions& options, const CTableGrid& table, const CLayoutPage& page) {
  const CPdfiumRect rect = HtmlTableRect(table);
  const CPdfiumMatrix& matrix = page.GetPageToDevice();
  const CPdfiumRect box = matrix.TransformRect(rect);
  std::wstring cellStyle;
  const bool inPicture = !options.InlineMode && InPicture(page, rect);
  // Outside a picture, a table whose rulings the layout traced draws each
  // cell side in its source's width and colour, and so does one read from
  // the text; another without them gets thin black rulings on every side.
  const bool traced = !options.InlineMode && !inPicture && (HasDrawnSide(table) || IsTextTable(table, page));
  if (options.InlineMode) {
    // A plain table that flows with the text.
    out += L"<table border=\"2\">";
  } else {
    // The table's rulings on the grid's own edges: the grid lies at the
    // table box's top-left corner, one column per column edge pair and one
    // row per row edge pair, with borders that take no room, so they fall
    // where the cell text, placed from the same corner, expects them.
    const std::wstring border = inPicture ? L"none" : L"1px solid #000";
    out += L"<table style=\"border-collapse:collapse;table-layout:fixed;border-spacing:0;width:" +
           HtmlPixels(box.right - box.left) + L";height:" + HtmlPixels(box.top - box.bottom) + L"\"><colgroup>";
    static const std::vector<CGridEdge> kNone;
    const std::vector<CGridEdge>& edges = table.grid ? table.grid->columnEdges : kNone;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
      const CPdfiumRect column =
          matrix.TransformRect(CPdfiumRect::FromLRBT(edges[i].position, edges[i + 1].position, rect.bottom, rect.top));
      out += L"<col style=\"width:" + HtmlPixels(column.right - column.left) + L"\"/>";
    }
    out += L"</colgroup>";
    cellStyle = L" style=\"padding:0;border:" + border + L"\"";
  }
  const int32_t rows = table.rows;
  const int32_t columns = table.columns;
  if (rows > 0 && columns > 0) {
    const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    std::vector<std::wstring> cells(count);
    std::vector<bool> covered(count, false);
    auto at = [columns](int32_t r, int32_t c) { return static_cast<size_t>(r) * columns + static_cast<size_t>(c); };
    // Cell text is placed from the table's top-left corner.
    CPdfiumMatrix textMatrix = matrix;
    textMatrix.Translate(-box.left, -box.bottom);
    for (const auto& cell : table.cells) {
      if (!cell || cell->rowSpan <= 0 || cell->columnSpan <= 0) continue;
      const int32_t top = cell->row + cell->rowSpan - 1;
      if (cell->row < 0 || cell->column < 0 || top >= rows || cell->column >= columns) continue;
      std::wstring& markup = cells[at(top, cell->column)];
      markup += L"<td" + (traced ? TracedCellStyle(table, cell->row, top, cell->column,
                                                   std::min(cell->column + cell->columnSpan, columns) - 1)
                                 : cellStyle);
      markup += L" rowspan=\"" + std::to_wstring(cell->rowSpan) + L"\" colspan=\"" + std::to_wstring(cell->columnSpan) +
                L"\">";
      if (cell->frame) WriteCellText(markup, *cell->frame, textMatrix, options);
      markup += L"</td>";
      for (int32_t r = cell->row; r < cell->row + cell->rowSpan && r < rows; ++r)
        for (int32_t c = cell->column; c < cell->column + cell->columnSpan && c < columns; ++c) covered[at(r, c)] = true;
    }
    for (int32_t r = 0; r < rows; ++r) {
      int32_t runStart = -1;
      for (int32_t c = 0; c < columns; ++c) {
        if (!covered[at(r, c)]) {
          if (runStart < 0) runStart = c;
        } else if (runStart >= 0) {
          cells[at(r, runStart)] += L"<td" + (traced ? TracedCellStyle(table, r, r, runStart, c - 1) : cellStyle) +
                                    L" colspan=\"" + std::to_wstring(c - runStart) + L"\"/>";
          runStart = -1;
        }
      }
    }
    // The grid is in the displayed page's orientation already: rows from
    // the top of the page down.
    static const std::vector<CGridEdge> kNoRows;
    const std::vector<CGridEdge>& rowEdges = table.grid ? table.grid->rowEdges : kNoRows;
    for (int32_t r = rows - 1; r >= 0; --r) {
      if (options.InlineMode || static_cast<size_t>(r) + 1 >= rowEdges.size()) {
        out += L"<tr>";
      } else {
        const CPdfiumRect row = matrix.TransformRect(
            CPdfiumRect::FromLRBT(rect.left, rect.right, rowEdges[r].position, rowEdges[r + 1].position));
        out += L"<tr style=\"height:" + HtmlPixels(row.top - row.bottom) + L"\">";
      }
      for (int32_t c = 0; c < columns; ++c) out += cells[at(r, c)];
      out += L"</tr>";
    }
  }
  out += L"</table>";
}

void HtmlTableFills(std::wstring& out, const HtmlPageOptions& options, const CTableGrid& table,
                    const CLayoutPage& page) {
  if (options.InlineMode) return;
  const CPdfiumRect rect = HtmlTableRect(table);
  if (InPicture(page, rect)) return;
  const CPdfiumMatrix& matrix = page.GetPageToDevice();
  constexpr uint32_t kNoFill = 0xFFFFFFFF;
  for (const auto& cell : table.cells) {
    if (!cell || !cell->source || cell->rowSpan <= 0 || cell->columnSpan <= 0) continue;
    const uint32_t fill = cell->source->fillColor;
    const uint32_t alpha = fill >> 24;
    if (fill == kNoFill || alpha == 0) continue;
    const CPdfiumRect box = matrix.TransformRect(cell->GetRect());
    if (!(box.right > box.left) || !(box.top > box.bottom)) continue;
    const std::wstring colour = HexColour(fill);
    out += L"<div class=\"fill\" style=\"position:absolute;top:" + HtmlPixels(box.bottom) + L";left:" +
           HtmlPixels(box.left) + L";width:" + HtmlPixels(box.right - box.left) + L";height:" +
           HtmlPixels(box.top - box.bottom) + L";background:" + colour;
    if (alpha < 0xFF) out += L";opacity:" + HtmlPlainNumber(static_cast<float>(alpha) / 255.0f);
    out += L"\"></div>";
  }
}
