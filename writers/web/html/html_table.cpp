#include "writers/web/html/html_table.h"

#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "writers/web/html/html_element.h"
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

void WriteCellText(std::wstring& out, const CTextFrame& frame, const CPdfiumMatrix& matrix,
                   const HtmlPageOptions& options) {
  for (const auto& band : frame.bands) {
    if (!band) continue;
    const CTextWord* first = FirstPieceOf(*band);
    if (!first) continue;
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
  out += L"<table";
  if (!options.InlineMode)
    out += L" height=\"" + HtmlPixels(box.top - box.bottom) + L"\" width=\"" + HtmlPixels(box.right - box.left) + L"\"";
  bool inPicture = false;
  if (!options.InlineMode) {
    for (const auto& picture : page.pictureElements)
      if (picture && Contains(picture->rect, rect)) inPicture = true;
  }
  out += L" bordercolor=\"black\" border=\"";
  out += inPicture ? L"0" : L"2";
  out += L"\">";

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
      markup += L"<td";
      if (!options.InlineMode) {
        const CPdfiumRect d = matrix.TransformRect(cell->GetRect());
        markup += L" height = \"" + HtmlPlainNumber(d.top - d.bottom) + L"\" width=\"" +
                  HtmlPlainNumber(d.right - d.left) + L"\"";
      }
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
          cells[at(r, runStart)] += L"<td colspan=\"" + std::to_wstring(c - runStart) + L"\"/>";
          runStart = -1;
        }
      }
    }
    // The grid is in the displayed page's orientation already: rows from
    // the top of the page down.
    for (int32_t r = rows - 1; r >= 0; --r) {
      out += L"<tr>";
      for (int32_t c = 0; c < columns; ++c) out += cells[at(r, c)];
      out += L"</tr>";
    }
  }
  out += L"</table>";
}
