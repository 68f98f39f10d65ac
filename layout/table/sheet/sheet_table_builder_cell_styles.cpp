// The look of every sheet cell and what sits on it: the sides on a
// table's rules with the table's border styles, the fill colour from the
// table cell or from a covering picture or filled path, the frame of a
// coloured cell, and the pictures, text boxes and drawings anchored to
// cells.

#include <algorithm>

#include "layout/extract/rect_math.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/text_line.h"
#include "layout/table/grid/grid_cell.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/sheet/sheet_geometry.h"
#include "layout/table/sheet/sheet_table_builder.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// Takes the rectangle by value, so the caller's copy keeps its edges as they were. The comparisons
// below rely on left <= right and bottom <= top.
CPdfiumRect Normalized(CPdfiumRect r) {
  r.Normalize();
  return r;
}

// False for an empty or inverted rectangle, so a picture or path that only touches a band along an
// edge does not count as covering it.
bool HasArea(const CPdfiumRect& r) { return r.left < r.right && r.bottom < r.top; }

}  // namespace

// The line has to be a table rule owned by this table. If it is also a text edge, it is turned
// down when its owners name the very table cell that covers the sheet cell: there the line comes
// from that cell's own text and is no border of it.
bool CSheetTableBuilder::QualifiesAsRule(const CSheetLine& line, int32_t table, uint64_t row, uint64_t column) const {
  if (table < 0 || !(line.kind & kTableRule) || !HasLineOwnerTable(line.owners, static_cast<uint32_t>(table))) {
    return false;
  }
  // Without the text edge flag, or without a table to look the cell up in, ownership by the table
  // is enough.
  if (!(line.kind & kTextEdge) || static_cast<size_t>(table) >= page->tables.size() || !page->tables[table]) {
    return true;
  }
  const int32_t k =
      FindTableCellAt(*page->tables[table], table, static_cast<int32_t>(row), static_cast<int32_t>(column));
  return k == -1 || !HasLineOwner(line.owners, static_cast<uint32_t>(table), static_cast<uint32_t>(k));
}

// Differs from FindBand on shared edges: a point on a line belongs to the band before it. With
// lines at 0, 50 and 100, p = 50 gives band 0 here, where FindBand gives 1. Both line lists must
// be ascending.
bool CSheetTableBuilder::FindFirstCellHolding(float x, float y, uint64_t* row, uint64_t* column) const {
  // The first band [p_i, p_i+1] holding p, both ends included.
  auto first = [](const std::vector<CSheetLine>& lines, float p, uint64_t bands, uint64_t* out) {
    if (lines.size() < 2 || bands == 0) return false;
    // The search starts at the second line, so a point exactly on the first line still falls into
    // band 0.
    const auto at = std::lower_bound(lines.begin() + 1, lines.end(), p,
                                     [](const CSheetLine& l, float v) { return l.position < v; });
    if (at == lines.end()) return false;
    const uint64_t band = static_cast<uint64_t>(at - lines.begin()) - 1;
    // Written as a negated <= so that a NaN coordinate is turned down along with a point before
    // the first line.
    if (band >= bands || !(lines[band].position <= p)) return false;
    *out = band;
    return true;
  };
  return first(rowLines, y, sheetGrid->rows, row) && first(columnLines, x, sheetGrid->columns, column);
}

// Queues the free objects by target cell, then visits each cell once in row-major order. The grid
// must already be filled, and rowLines and columnLines must hold one line more than there are rows
// and columns, as the loop reads r + 1 and c + 1.
void CSheetTableBuilder::StyleCells() {
  CSheetGrid& grid = *sheetGrid;
  const uint64_t rows = grid.rows;
  const uint64_t columns = grid.columns;
  if (rows == 0 || columns == 0) return;
  // Each free picture, text box and drawing goes to the first cell (rows
  // outer) whose band holds its upper-left device corner.
  auto queue = [&](AnchorQueue& q, size_t slots, auto corner) {
    q.targets.clear();
    q.next = 0;
    for (size_t i = 0; i < slots; ++i) {
      CPdfiumPoint p;
      if (!corner(i, &p)) continue;
      uint64_t r, c;
      // A corner outside the grid gets no target, so that object is not anchored by the queues.
      // The key is the row-major cell index: with 4 columns, row 2, column 1 gives 9.
      if (FindFirstCellHolding(p.x, p.y, &r, &c)) q.targets.push_back({r * columns + c, i});
    }
    // Ascending targets match the order of the cell loop below, which lets the Place methods look
    // only at the head of their queue. Objects of one cell stay in slot order.
    std::sort(q.targets.begin(), q.targets.end());
  };
  queue(pictureQueue_, pictures.size(), [&](size_t i, CPdfiumPoint* p) {
    if (!pictures[i]) return false;
    const CPdfiumRect d = DeviceRect(pictures[i]->rect);
    *p = {d.left, d.bottom};
    return true;
  });
  queue(textBoxQueue_, blocksOverPictures.size(), [&](size_t i, CPdfiumPoint* p) {
    if (!blocksOverPictures[i]) return false;
    const CPdfiumRect d = DeviceRect(blocksOverPictures[i]->rect);
    *p = {d.left, d.bottom};
    return true;
  });
  queue(drawingQueue_, drawings.size(), [&](size_t i, CPdfiumPoint* p) {
    // In device space y grows downwards, so a rectangle's bottom is its upper edge, and {left,
    // bottom} is the upper-left corner. Line segment paths are left out here and keep their slots.
    if (!drawings[i] || IsLineSegmentPath(*drawings[i])) return false;
    const CPdfiumRect d = DeviceRect(drawings[i]->rect);
    *p = {d.left, d.bottom};
    return true;
  });

  for (uint64_t r = 0; r < rows; ++r) {
    for (uint64_t c = 0; c < columns; ++c) {
      const int32_t t = FindTableSpanAt(r, c);
      CSheetCell& cell = Cell(r, c);
      if (t != -1) {
        // Side bits: 1 left, 2 right, 4 upper, 8 lower. CopyTableBorders repeats the same tests,
        // so a border style is copied only for a side whose bit is set.
        if (QualifiesAsRule(rowLines[r], t, r, c)) cell.borderSides |= 4;
        if (QualifiesAsRule(rowLines[r + 1], t, r, c)) cell.borderSides |= 8;
        if (QualifiesAsRule(columnLines[c], t, r, c)) cell.borderSides |= 1;
        if (QualifiesAsRule(columnLines[c + 1], t, r, c)) cell.borderSides |= 2;
        CopyTableBorders(r, c, t);
      }
      const CPdfiumRect band = CPdfiumRect::FromLRBT(columnLines[c].position, columnLines[c + 1].position,
                                                     rowLines[r].position, rowLines[r + 1].position);
      // Order matters: the table's borders and the fill must both be known before
      // CompleteFilledBorders, which compares the two. Columns must run left to right because a
      // black picture fill takes over the colour of the cell to its left.
      ApplyCellGraphics(r, c, t, band);
      CompleteFilledBorders(r, c);
      PlacePictures(r, c, band);
      PlaceTextBoxes(r, c, band);
      PlaceDrawings(r, c, band);
    }
  }
}

void CSheetTableBuilder::CopyTableBorders(uint64_t row, uint64_t column, int32_t table) {
  if (table < 0 || static_cast<size_t>(table) >= page->tables.size() || !page->tables[table]) return;
  const CTableGrid& grid = *page->tables[table];
  const int32_t k = FindTableCellAt(grid, table, static_cast<int32_t>(row), static_cast<int32_t>(column));
  if (k == -1) return;
  const CTableCell* tc = grid.GetCell(k);
  if (!tc) return;
  CSheetCell& cell = Cell(row, column);
  // A cell of several table rows takes its upper side from its top table
  // row and its lower side from its bottom one.
  const int32_t upperRow = tc->row + std::max(tc->rowSpan, 1) - 1;
  const int32_t lowerRow = tc->row;
  if (QualifiesAsRule(columnLines[column], table, row, column)) {
    cell.leftBorder = grid.GetCellBorder(tc->row, tc->column, kBorderLeft);
  }
  if (column + 1 < columnLines.size() && QualifiesAsRule(columnLines[column + 1], table, row, column)) {
    // The right side is read from the last column of the span: column 3 with a span of 2 reads
    // column 4.
    cell.rightBorder = grid.GetCellBorder(tc->row, tc->column + std::max(tc->columnSpan, 1) - 1, kBorderRight);
  }
  if (QualifiesAsRule(rowLines[row], table, row, column)) {
    cell.topBorder = grid.GetCellBorder(upperRow, tc->column, kBorderTop);
  }
  if (row + 1 < rowLines.size() && QualifiesAsRule(rowLines[row + 1], table, row, column)) {
    cell.bottomBorder = grid.GetCellBorder(lowerRow, tc->column, kBorderBottom);
  }
}

// Three cases: a sheet cell covered by a table cell takes that cell's pictures and source fill;
// one outside the tables (-1) is coloured by free pictures and paths; one in a table's span
// without a table cell is coloured by that table's own pictures and paths.
void CSheetTableBuilder::ApplyCellGraphics(uint64_t row, uint64_t column, int32_t table, const CPdfiumRect& band) {
  if (table >= 0 && static_cast<size_t>(table) < page->tables.size() && page->tables[table]) {
    const CTableGrid& grid = *page->tables[table];
    const int32_t k = FindTableCellAt(grid, table, static_cast<int32_t>(row), static_cast<int32_t>(column));
    const CTableCell* tc = k == -1 ? nullptr : grid.GetCell(k);
    if (tc) {
      if (static_cast<size_t>(table) < tablePictures.size()) {
        const CPdfiumRect s = Normalized(band);
        const CPdfiumRect cellRect = Normalized(DeviceRect(tc->GetRect()));
        // A table cell may be spread over several sheet cells. Only a band inside it whose
        // upper-left corner lies within 5 points of the table cell's corner takes the pictures, so
        // the other pieces do not anchor them again.
        const bool topLeft = cellRect.Contains(s) && s.left - 5.0f <= cellRect.left &&
                             cellRect.left <= s.left + 5.0f && s.bottom - 5.0f <= cellRect.bottom &&
                             cellRect.bottom <= s.bottom + 5.0f;
        for (const auto& picture : tablePictures[table]) {
          if (!picture || !topLeft) continue;
          const CPdfiumRect p = DeviceRect(picture->rect);
          const CPdfiumRect i = Intersected(p, cellRect);
          // More than 60% of the picture must lie in the table cell: of a 100 by 100 picture, a
          // part of 70 by 100 is enough (7000 > 6000).
          if (HasArea(i) && RectArea(i) > 0.6f * RectArea(p)) AnchorPicture(picture, row, column, band);
        }
      }
      if (tc->source) Cell(row, column).fillColor = tc->source->fillColor;
      return;
    }
  }
  if (table == -1) {
    FillFromPictures(picturesUnderText, row, column, band);
    FillFromPaths(freePaths, row, column, band);
    return;
  }
  if (table >= 0 && static_cast<size_t>(table) < tablePictures.size()) {
    FillFromPictures(tablePictures[table], row, column, band);
  }
  if (table >= 0 && static_cast<size_t>(table) < tablePaths.size()) {
    FillFromPaths(tablePaths[table], row, column, band);
  }
}

// The first picture that covers more than half of the band and yields a dominant colour decides
// the fill; one that yields none passes the search on. In a band of 40 by 20 an overlap of 25 by
// 20 is enough (500 > 400).
void CSheetTableBuilder::FillFromPictures(const std::vector<std::shared_ptr<CPageElement>>& list, uint64_t row,
                                          uint64_t column, const CPdfiumRect& band) {
  const CPdfiumRect s = Normalized(band);
  for (const auto& element : list) {
    if (!element) continue;
    const CPdfiumRect i = Intersected(Normalized(DeviceRect(element->rect)), s);
    if (!HasArea(i) || !(RectArea(i) > 0.5f * RectArea(s))) continue;
    uint32_t colour = 0;
    if (!element->GetDominantColor(page->DeviceToPageRect(band), page, &colour)) continue;
    CSheetCell& cell = Cell(row, column);
    if (colour == 0xFF000000) {
      // Pure black is replaced by the fill of the left neighbour, which StyleCells has already
      // settled. In column 0 black stays.
      cell.fillColor = column > 0 ? Cell(row, column - 1).fillColor : 0xFF000000;
    } else {
      cell.fillColor = colour;
    }
    return;
  }
}

void CSheetTableBuilder::FillFromPaths(const std::vector<std::shared_ptr<CPathElement>>& list, uint64_t row,
                                       uint64_t column, const CPdfiumRect& band) {
  const CPdfiumRect s = Normalized(band);
  for (const auto& element : list) {
    if (!element || IsLineSegmentPath(*element)) continue;
    const CPdfiumRect i = Intersected(Normalized(DeviceRect(element->rect)), s);
    if (!HasArea(i) || !(RectArea(i) > 0.5f * RectArea(s))) continue;
    const CPdfiumPathObject* path = element->GetPathObject();
    if (!path || path->fillMode == PdfiumFillMode::kNone || !path->colorState.HasRef()) continue;
    const CPdfiumColor* fill = path->colorState.GetFillColor();
    if (!fill) continue;
    const uint32_t value = fill->GetRGBValue();  // 0x00BBGGRR
    if (value == CPdfiumColor::kNoRGB) continue;
    const uint32_t red = value & 0xFF;
    const uint32_t green = (value >> 8) & 0xFF;
    const uint32_t blue = (value >> 16) & 0xFF;
    // A black fill leaves the cell's colour as it was but still ends the search, so later paths in
    // the list are not tried.
    if (red != 0 || green != 0 || blue != 0) {
      const uint32_t alpha = ObjectFillAlpha(path);
      // Reorders blue-green-red into alpha-red-green-blue: 0x00336699 with alpha 0xFF becomes
      // 0xFF996633.
      Cell(row, column).fillColor = (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
    return;
  }
}

void CSheetTableBuilder::CompleteFilledBorders(uint64_t row, uint64_t column) {
  CSheetCell& cell = Cell(row, column);
  // Opaque white counts as no fill, so such a cell keeps its borders unchanged.
  if (cell.fillColor == 0xFFFFFFFF) return;
  for (CGridBorder* border : {&cell.leftBorder, &cell.topBorder, &cell.rightBorder, &cell.bottomBorder}) {
    // A border in the fill's own colour would not show against it, so it turns black. Sides not
    // drawn so far are then drawn in black, which gives every coloured cell a full frame.
    if (border->color == cell.fillColor) border->color = 0xFF000000;
    if (!border->drawn) {
      border->drawn = 1;
      border->color = 0xFF000000;
    }
  }
}

void CSheetTableBuilder::PlacePictures(uint64_t row, uint64_t column, const CPdfiumRect& band) {
  const uint64_t cell = row * sheetGrid->columns + column;
  AnchorQueue& q = pictureQueue_;
  // The cursor moves on only while the head of the queue names this cell. Visiting cells out of
  // row-major order would leave the queue stuck at a passed cell.
  for (; q.next < q.targets.size() && q.targets[q.next].first == cell; ++q.next) {
    std::shared_ptr<CPageElement>& slot = pictures[q.targets[q.next].second];
    if (!slot) continue;
    AnchorPicture(slot, row, column, band);
    slot.reset();
  }
}

void CSheetTableBuilder::PlaceTextBoxes(uint64_t row, uint64_t column, const CPdfiumRect& band) {
  const CPdfiumRect s = Normalized(band);
  const uint64_t cell = row * sheetGrid->columns + column;
  AnchorQueue& q = textBoxQueue_;
  for (; q.next < q.targets.size() && q.targets[q.next].first == cell; ++q.next) {
    CTextLine*& slot = blocksOverPictures[q.targets[q.next].second];
    if (!slot) continue;
    const CPdfiumRect b = DeviceRect(slot->rect);
    // Offsets run from the band's upper-left corner, down first, then right: a box at (112, 205)
    // in a band starting at (100, 200) gives 5 and 12. They are not clamped, since the queue chose
    // a band that holds the corner.
    sheetGrid->textBoxAnchors.push_back({row, column, slot, b.bottom - s.bottom, b.left - s.left});
    slot = nullptr;
  }
}

void CSheetTableBuilder::PlaceDrawings(uint64_t row, uint64_t column, const CPdfiumRect& band) {
  const CPdfiumRect s = Normalized(band);
  const uint64_t cell = row * sheetGrid->columns + column;
  AnchorQueue& q = drawingQueue_;
  // Same walk as in PlacePictures, with its own cursor, so the three kinds of object advance
  // independently.
  for (; q.next < q.targets.size() && q.targets[q.next].first == cell; ++q.next) {
    std::shared_ptr<CPathElement>& slot = drawings[q.targets[q.next].second];
    if (!slot) continue;
    const CPdfiumRect d = DeviceRect(slot->rect);
    sheetGrid->drawingAnchors.push_back({row, column, slot.get(), d.bottom - s.bottom, d.left - s.left});
    slot.reset();
  }
}

void CSheetTableBuilder::AnchorPicture(const std::shared_ptr<CPageElement>& element, uint64_t row, uint64_t column,
                                       const CPdfiumRect& band) {
  if (!element) return;
  const CPdfiumRect s = Normalized(band);
  const CPdfiumRect p = DeviceRect(element->rect);
  sheetGrid->pictureAnchors.push_back(
      {row, column, element.get(), std::max(0.0f, p.bottom - s.bottom), std::max(0.0f, p.left - s.left)});
}
