#pragma once

// CXlsxSheetAhead: a page's sheet (sheet mode 0) built on the thread that
// laid the page out, before the page's turn with the writer, holding all
// the writer reads at the turn: the page may let go of its layout.
//
// The sheet is exported into a sheet part apart (it belongs to no
// package), with a cell style table and a number-cell font table of its
// own (each numbered from 1 in the page's order of first use). Kept of it:
// - the rows, printed as they appear inside the whole sheet's print. At
//   the page's turn the writer enters the page's fonts and looks into the
//   workbook's tables in that order, which gives the workbook's order of
//   first use as exporting the rows at the turn would, and the sheet's
//   save writes the printed rows with every cell's style index renumbered
//   (RenumberCellStyles);
// - the drawing (pictures, shapes, text boxes), a drawing apart that the
//   sheet's own drawing takes over at the page's end;
// - the grid's outline (size, column widths, merged ranges) for the
//   sheet's skeleton, which the writer exports at the turn.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/model/page_writer_ahead.h"
#include "writers/xlsx/xlsx_cell_styles.h"
#include "writers/xlsx/xlsx_font_table.h"

class CLayoutPage;
class CSheetGrid;
class CXlsxDrawingPart;

class CXlsxSheetAhead final : public CPageWriterAhead {
 public:
  // The sheet of `page`; null when the page has no rows, the export throws
  // or fails, a picture could not be kept, or a number format of the page
  // got no id of its own (past the last custom id, where the workbook's
  // formats would decide).
  static std::unique_ptr<CXlsxSheetAhead> Build(CLayoutPage& page);
  CXlsxSheetAhead();
  ~CXlsxSheetAhead() override;
  CXlsxSheetAhead(const CXlsxSheetAhead&) = delete;
  CXlsxSheetAhead& operator=(const CXlsxSheetAhead&) = delete;

  // True the first time only: a record is written once.
  bool Take() { return !std::exchange(taken_, true); }
  // The workbook's style index of each of the page's indexes (0 stays 0),
  // after entering the page's fonts into `fonts` and its looks into
  // `styles` in their order of first use.
  std::vector<uint32_t> Resolve(CXlsxCellStyles& styles, CXlsxFontTable& fonts) const;
  // The printed rows, handed over once.
  std::vector<char> TakeRows() { return std::move(rows_); }
  // The drawing apart, null when the sheet made none; handed over once.
  std::shared_ptr<CXlsxDrawingPart> TakeDrawing() { return std::move(drawing_); }
  // The grid's outline: its size, column widths and merged ranges, no
  // cells and no anchored objects.
  CSheetGrid* GetOutline() const { return outline_.get(); }

 private:
  std::vector<char> rows_;
  std::vector<CXlsxFontRecord> fonts_;
  std::vector<CXlsxCellFormat> formats_;
  std::shared_ptr<CXlsxDrawingPart> drawing_;
  std::unique_ptr<CSheetGrid> outline_;
  bool taken_ = false;
};

// Appends `rows` (printed rows) to `out` with the value of each cell
// start tag's "s" attribute replaced by its entry in `map`; a value that
// is not a number or lies past the map is kept as it is.
void RenumberCellStyles(std::vector<char>& out, std::string_view rows, const std::vector<uint32_t>& map);
