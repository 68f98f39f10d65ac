#include "writers/web/rtf/rtf_table_box.h"

#include <algorithm>
#include <set>

#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/grid_border.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_random.h"
#include "writers/web/rtf/rtf_text_flow.h"
#include "writers/web/rtf/rtf_units.h"

namespace {

// The width of every cell border the table writes ("\\brdrw12").
constexpr float kCellBorderPoints = 12.0f / 20.0f;

RtfColor BorderColor(const CTableGrid& grid, int32_t row, int32_t column, int32_t side) {
  const uint32_t argb = grid.GetCellBorder(row, column, side).color;
  return {static_cast<uint8_t>((argb >> 16) & 0xFF), static_cast<uint8_t>((argb >> 8) & 0xFF),
          static_cast<uint8_t>(argb & 0xFF)};
}

CPdfiumRect OuterRect(const CTableGrid& grid) {
  if (!grid.grid || grid.grid->rowEdges.size() < 2 || grid.grid->columnEdges.size() < 2) return CPdfiumRect();
  return grid.grid->GetOuterRect();
}

}  // namespace

void CRtfTableBox::WriteBoxProperties(const CTableGrid&) {
  AddIntProperty("shapeType", 202);
  AddIntProperty("lTxid", random_.Next() % 65535);
  AddPlainBoxProperties();
  AddIntProperty("fBehindDocument", 1);
}

std::vector<CRtfTableBox::Row> CRtfTableBox::BuildTableRows(const CTableGrid& grid, const CLayoutPage& page) const {
  std::vector<Row> rows;
  std::set<const CTableCell*> met;
  for (int32_t r = 0; r < grid.rows; ++r) {
    Row row;
    row.gridRow = grid.rows - 1 - r;
    for (int32_t c = 0; c < grid.columns && static_cast<int32_t>(row.cells.size()) < grid.columns;) {
      const CTableCell* cell = grid.GetCellAt(row.gridRow, c);
      if (!cell) return {};
      CellRecord record;
      record.cell = cell;
      const CPdfiumRect rect = page.PageToDeviceRect(cell->GetRect());
      record.left = rect.left;
      record.right = rect.right;
      record.top = rect.bottom;
      record.bottom = rect.top;
      if (cell->rowSpan > 1) {
        const bool first = met.insert(cell).second;
        record.mergeFirst = first;
        record.mergeContinued = !first;
      }
      record.topColor = BorderColor(grid, row.gridRow, c, kBorderTop);
      record.leftColor = BorderColor(grid, row.gridRow, c, kBorderLeft);
      record.rightColor = BorderColor(grid, row.gridRow, c, kBorderRight);
      record.bottomColor = BorderColor(grid, row.gridRow, c, kBorderBottom);
      row.cells.push_back(record);
      // A cell spanning columns is one record; the cursor always moves on.
      c = std::max(c + 1, cell->column + cell->columnSpan);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void CRtfTableBox::WriteCellText(const CellRecord& record, const CLayoutPage& page, RtfFontTable* fonts,
                                 RtfColorTable* colors) {
  if (!record.cell->frame) return;
  std::vector<const CTextLine*> lines;
  for (const auto& band : record.cell->frame->bands) {
    if (!band) continue;
    for (const auto& column : band->columns)
      for (const auto& paragraph : column->paragraphs)
        for (const auto& line : paragraph->lines) lines.push_back(line.get());
  }
  float previousBottom = record.top;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CPdfiumRect box = page.PageToDeviceRect(lines[i]->rect);
    const float gap = box.top - previousBottom;
    // Each paragraph is a group of its own: in a text box's table,
    // LibreOffice drops a cell's \par that stands outside one, runs the
    // cell's lines together as one paragraph with the last one's indent
    // and tab stops, and the cell's text wraps and moves to the right.
    // Writer sets the text inside the cell's borders (12 twips on either
    // side), so the line fits what they leave of the cell.
    text_ += "{" +
             BuildRtfLineParagraph(*lines[i], page, fonts, colors, record.left,
                                   record.right - 2.0f * kCellBorderPoints, gap, false, false, false,
                                   i + 1 == lines.size(), true) +
             "}";
    previousBottom = box.top;
  }
}

void CRtfTableBox::WriteTableRows(const CTableGrid& grid, const CLayoutPage& page, RtfFontTable* fonts,
                                  RtfColorTable* colors) {
  const std::vector<Row> rows = BuildTableRows(grid, page);
  if (rows.empty()) return;
  text_ += "\n{\\shptxt\\pard\\li5\\sl240\\slmult1\\sb34\\fs21\\b0\\expnd0\\expndtw1\\charscalex100\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    // The row's own height (not a merged cell's).
    const CPdfiumRect position = page.PageToDeviceRect(grid.GetGridRect(row.gridRow, 0));
    const int64_t height = ShapeTwips(static_cast<double>(position.top) - position.bottom);
    text_ += "\\trowd\\irow" + RtfIntToString(static_cast<int64_t>(r)) + "\\trgaph0\\trrh-" + RtfIntToString(height) +
             "\\trql\\trleft0\n";
    int64_t x = 0;
    for (const CellRecord& record : row.cells) {
      x += ShapeTwips(static_cast<double>(record.right) - record.left);
      const uint16_t top = RtfColorTableIndex(colors, record.topColor);
      const uint16_t left = RtfColorTableIndex(colors, record.leftColor);
      const uint16_t right = RtfColorTableIndex(colors, record.rightColor);
      const uint16_t bottom = RtfColorTableIndex(colors, record.bottomColor);
      text_ += record.mergeFirst ? "\\clvmgf" : record.mergeContinued ? "\\clvmrg" : "";
      text_ += "\\clvertalt\\clbrdrt\\brdrs\\brdrw12\\brdrcf";
      AppendRtfColorNumber(top, &text_);
      text_ += "\\clbrdrl\\brdrs\\brdrw12\\brdrcf";
      AppendRtfColorNumber(left, &text_);
      text_ += "\\clbrdrr\\brdrs\\brdrw12\\brdrcf";
      AppendRtfColorNumber(right, &text_);
      text_ += "\\clbrdrb\\brdrs\\brdrw12\\brdrcf";
      AppendRtfColorNumber(bottom, &text_);
      text_ += "\\clshdrawnil\\cltxlrtb\\cellx" + RtfIntToString(x) + "\n";
    }
    for (const CellRecord& record : row.cells) {
      // A vertically merged cell's text goes into its first row only.
      if (!record.mergeContinued) WriteCellText(record, page, fonts, colors);
      text_ += "\\cell\n";
    }
    text_ += "\\row\n";
  }
  // The paragraph that closes the table stays inside the box's text: one
  // after the text group would be a paragraph of the page's body, and a
  // page of several tables would run over into a blank page.
  text_ += "\\pard\\par}\n";
}

void CRtfTableBox::WriteTable(const CTableGrid& grid, const CLayoutPage& page, RtfFontTable* fonts,
                              RtfColorTable* colors) {
  const CPdfiumRect box = page.PageToDeviceRect(OuterRect(grid));
  left_ = ShapeTwips(box.left);
  top_ = ShapeTwips(box.bottom);
  right_ = ShapeTwips(static_cast<double>(box.right) + 3.0);
  bottom_ = ShapeTwips(static_cast<double>(box.top) + 3.0);
  WriteShapeStart(static_cast<uint16_t>(RtfTableOrder(grid) & 0xFFFF));
  WriteBoxProperties(grid);
  WriteTableRows(grid, page, fonts, colors);
  WriteShapeEnd();
}

uint64_t RtfTableOrder(const CTableGrid& grid) {
  uint64_t order = 0;
  for (const auto& cell : grid.cells)
    if (cell && cell->frame) order = std::max<uint64_t>(order, cell->frame->orderNumber);
  return order;
}

void WriteTableShape(CRtfTableBox* box, const CTableGrid& grid, const CLayoutPage& page, RtfFontTable* fonts,
                     RtfColorTable* colors) {
  box->WriteTable(grid, page, fonts, colors);
}
