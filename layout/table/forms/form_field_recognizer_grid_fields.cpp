// Form-field recognition: check boxes and radio buttons from drawn marks,
// and text fields, check boxes and combs from the ruled grids.

#include <algorithm>
#include <map>

#include "layout/table/forms/form_field_recognizer.h"
#include "layout/table/forms/form_table_labels.h"
#include "layout/table/forms/limits.h"
#include "layout/table/grid/grid_flags.h"

namespace {

// Turns drawn marks and ruled grids into form fields. Small squares and circles become check boxes
// and radio buttons directly. Each grid then has its cells' text read and counted, and the counts
// choose the path: a grid without text is judged by its shape alone, as a check box, a single text
// field or a comb, while a grid with text is classified, has labels assigned and gives text fields
// for the cells with enough room. Reading comes first because the later choices test the counters
// and flags it sets.
CRecognizedField MakeField(uint32_t fieldFlags, const CPdfiumRect& rect, uint32_t markId = 0) {
  CRecognizedField field;
  field.flags = fieldFlags;
  field.rect = rect;
  field.markId = markId;
  return field;
}

// Reads every cell's text and counts what the grid holds; remembers the
// text rectangle of cells with room beside or below their text.
void ReadCells(const CFormFieldRecognizer& recognizer, CPageGrid& grid, std::map<size_t, CPdfiumRect>* textRects) {
  uint32_t* counters = grid.formCounters;
  for (size_t i = 0; i < grid.cells.size(); ++i) {
    CGridCell& cell = grid.cells[i];
    const CPdfiumRect r = cell.GetRect();
    CPdfiumRect u;
    CFormFieldRecognizer::SegmentList found;
    const int32_t n = recognizer.FindSegmentsInRect(r, &u, &found);
    CPdfiumWideString text;
    if (!found.empty()) {
      // The query rectangle is 3 larger on each side, so a segment that juts slightly over a
      // ruling is taken whole instead of being cut character by character.
      const CPdfiumRect grown = CPdfiumRect::FromLRBT(r.left - 3.0f, r.right + 3.0f, r.bottom - 3.0f, r.top + 3.0f);
      recognizer.GetTextInRect(grown, found, &text);
    }
    // The text arrives trimmed of white space, so a cell holding nothing but blanks counts as
    // empty.
    if (!text.IsEmpty()) {
      cell.flags |= kCellOwnsText;
      ++counters[kTextCells];
      if (n == 1) cell.flags |= kCellSingleLine;
      if (text.GetLength() > form_limits::kMaxCellText) {
        cell.flags |= kCellLongText;
        ++counters[kLongTextCells];
      } else {
        const float below = u.bottom - r.bottom;
        const float above = r.top - u.top;
        const float right = r.right - u.right;
        const float left = u.left - r.left;
        // Page y grows upward. In a cell 30 tall with text 8 tall and 2 above it, 20 is left
        // below: more than 4, 11.5 and 15.3, so the text counts as sitting at the top.
        if (below > 2.0f * above && below > 11.5f && below > 0.51f * (r.top - r.bottom)) {
          cell.flags |= kCellTextAtTop;
          ++counters[kTopLabelCells];
        }
        if (right > 2.0f * left && right > 16.5f && right > 0.51f * (r.right - r.left)) {
          cell.flags |= kCellTextAtLeft;
          ++counters[kLeftLabelCells];
        }
        if (cell.flags & (kCellTextAtLeft | kCellTextAtTop)) textRects->emplace(i, u);
        cell.SetOwnedText(text);
      }
    } else {
      cell.flags |= kCellEmpty;
      ++counters[kEmptyCells];
    }
    // A cell spanning both ways adds one to the merged count but one to each of the row and column
    // counts, so those two may sum to more than the merged cells.
    if (cell.rowSpan > 1) {
      ++counters[kMergedCells];
      ++counters[kRowMergedCells];
      if (cell.columnSpan >= 2) ++counters[kColumnMergedCells];
    } else if (cell.columnSpan >= 2) {
      ++counters[kMergedCells];
      ++counters[kColumnMergedCells];
    } else {
      ++counters[kSingleCells];
    }
  }
}

// Whether no cell met along the positions `count` positions long, read by
// `at`, is empty (rejected areas passed over, spans looked at once).
template <typename At>
bool NoEmptyCell(const CPageGrid& grid, int32_t count, At at) {
  // A spanning cell gives the same index at neighbouring positions; remembering the last one
  // avoids testing it again. With no cell met at all the answer is true.
  int32_t last = -1;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t index = at(k);
    if (index < 0 || index == last) continue;
    last = index;
    if (grid.cells[static_cast<size_t>(index)].flags & kCellEmpty) return false;
  }
  return true;
}

}  // namespace

void CFormFieldRecognizer::AddGridFields() {
  for (const CGridBox& box : analyzer.smallSquares) {
    AddField(MakeField(kFieldCheckBox, box.rect, static_cast<uint32_t>(box.id)));
  }
  for (const CGridBox& box : analyzer.smallCircles) {
    AddField(MakeField(kFieldRadioButton, box.rect, static_cast<uint32_t>(box.id)));
  }
  for (const std::unique_ptr<CPageGrid>& owned : analyzer.grids) {
    CPageGrid& grid = *owned;
    if (grid.rowEdges.size() < 2 || grid.columnEdges.size() < 2 || grid.cells.empty()) continue;
    std::map<size_t, CPdfiumRect> textRects;
    ReadCells(*this, grid, &textRects);
    const CPdfiumRect outer = grid.GetOuterRect();
    // This is set before any field is made, so a grid with an empty cell marks the page as
    // form-like even if it yields no field.
    if (grid.formCounters[kEmptyCells] > 0) formLike = true;
    if (grid.formCounters[kTextCells] == 0) {
      const float w = outer.right - outer.left;
      const float h = outer.top - outer.bottom;
      if (grid.cells.size() == 1) {
        // A lone cell is a check box when it is 6.5 to 16.5 wide and its sides differ by at most
        // 3: 12 by 14 passes, while 12 by 20 falls through to a text field.
        if (w >= 6.5f && w <= 16.5f && !(h - 3.0f > w) && !(w > h + 3.0f)) {
          AddField(MakeField(kFieldCheckBox, outer));
        } else if (h > 7.0f && w > 8.0f) {
          AddField(MakeField(kFieldText, outer));
        }
      } else if (grid.rowEdges.size() == 2) {
        const size_t c = grid.cells.size();
        // The average cell must be narrower than 30: ten cells over a width of 200 pass, since 300
        // > 200.
        if (static_cast<float>(c) * 30.0f > w && HasUniformColumnWidths(grid)) {
          // The comb value is the number of cells less one, capped to fit eight bits; ten cells
          // store 9.
          const uint32_t comb = static_cast<uint32_t>(std::min<size_t>(c - 1, 0xFF));
          AddField(MakeField(kFieldText | (comb << kFieldCombShift), outer));
        }
      }
      continue;
    }
    ClassifyFormTable(grid);
    if (grid.formKind != kFormTable && grid.formCounters[kEmptyCells] > 0) {
      const int32_t rows = grid.RowCount();
      const int32_t columns = grid.ColumnCount();
      if (NoEmptyCell(grid, columns, [&](int32_t c) { return grid.CellIndexAt(rows - 1, c); })) {
        grid.frameFlags |= kFrameTopRowFilled;
      }
      if (NoEmptyCell(grid, rows, [&](int32_t r) { return grid.CellIndexAt(r, 0); })) {
        grid.frameFlags |= kFrameFirstColumnFilled;
      }
    }
    grid.composeHeaderText = ComposeHeaderText;
    AssignCellLabels(grid);
    for (size_t i = 0; i < grid.cells.size(); ++i) {
      const CGridCell& cell = grid.cells[i];
      if (!(cell.flags & kCellHasText)) continue;
      const CPdfiumRect r = cell.GetRect();
      // The field keeps 1 away from the cell's edges so that it does not cover the rulings.
      float left = r.left + 1.0f;
      float right = r.right - 1.0f;
      const float bottom = r.bottom + 1.0f;
      float top = r.top - 1.0f;
      auto remembered = textRects.find(i);
      // When the cell's own text is its label, the field takes only the room left over. In a cell
      // from 500 to 530 whose text ends at 520, it runs from 501 to 519. Text at the top wins if
      // both flags are set.
      if ((cell.flags & kCellSelfLabelled) && remembered != textRects.end()) {
        if (cell.flags & kCellTextAtTop) top = remembered->second.bottom - 1.0f;
        else if (cell.flags & kCellTextAtLeft) left = remembered->second.right + 2.0f;
      }
      if (right - left > 8.0f && top - bottom > 7.0f) {
        CRecognizedField field =
            MakeField(kFieldText | (top - bottom > 30.0f ? kFieldMultiLine : 0u),
                      CPdfiumRect::FromLRBT(left, right, bottom, top));
        field.label = cell.GetText();
        AddField(field);
      }
    }
  }
}
