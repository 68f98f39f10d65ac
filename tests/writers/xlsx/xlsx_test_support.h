#pragma once

// Helpers of the spreadsheet writer tests: a package opened in a scratch
// folder with its workbook, a scripted exporter that writes rows of cells
// through the workbook interfaces exactly as the sheet exporter does
// (runs, value classification, number formats, styles), and the readers
// of saved workbooks (parts, zip entries, openpyxl's view).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/sheet_targets.h"

class CXlsxPackage;
class CXlsxWorkbook;

namespace xlsx_test {

// A package in a scratch folder with the workbook skeleton, in stream mode
// with `mode`, and its workbook.
struct TestWorkbook {
  // With `holdParts` the package holds its parts in memory, as the writer's
  // does.
  explicit TestWorkbook(uint32_t mode = 0, bool holdParts = false);
  // The package's working folder.
  std::string Folder() const;
  // A part's held print, else its file below the working folder
  // ("xl/workbook.xml"); empty when absent.
  std::string Part(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // Closes the workbook (properties, styles) and writes every part.
  bool SaveParts();
  // SaveParts and the zip, written to a scratch file; its path, or empty.
  std::string SaveXlsx(const std::string& name);

  std::shared_ptr<CXlsxPackage> package;
  std::shared_ptr<CXlsxWorkbook> workbook;
};

// One cell of a scripted row: its text as one run (no run when empty) in
// the font, size and style, and the style record before the value's
// number format is added.
struct ScriptCell {
  std::wstring text;
  std::wstring font = L"Arial";
  float size = 10.0f;
  uint8_t bold = 0;
  CellStyle style;
};

// Writes sheet row `index` of the cells as the sheet exporter does.
void WriteRow(IWorkbookTarget& workbook, ISheetWriter& sheet, uint64_t index, const std::vector<ScriptCell>& cells,
              float height = 15.0f);
// A row of texts in the default look.
std::vector<ScriptCell> Texts(const std::vector<std::wstring>& texts);

// A sheet begun as the exporter begins one, with `rows` rows of `columns`
// cells "r<row>c<column>" from sheet row `first` on; no EndPage.
std::shared_ptr<ISheetWriter> WriteTextSheet(IWorkbookTarget& workbook, int rows, int columns, uint64_t first = 0);

// openpyxl's view of a saved workbook, with Pillow decoding its pictures.
struct ViewCell {
  std::string sheet;
  std::string ref;
  // openpyxl's data type: "s" text, "n" number.
  std::string type;
  // Python's repr of the value.
  std::string value;
  std::string format;
};
struct WorkbookView {
  // openpyxl's error when it cannot read the workbook; empty when it can.
  std::string error;
  // "NAME ROWS" per sheet, in order.
  std::vector<std::string> sheets;
  // Every cell that holds a value.
  std::vector<ViewCell> cells;
  // "SHEET RANGE" per merged range.
  std::vector<std::string> merges;
  // "SHEET ROW COL WIDTH HEIGHT" per picture: its anchor cell (from 0) and
  // Pillow's size of its data.
  std::vector<std::string> images;
  // The cell `ref` of sheet `sheet`; null when it holds no value.
  const ViewCell* Cell(const std::string& sheet, const std::string& ref) const;
};
WorkbookView ReadWithOpenpyxl(const std::string& xlsx);

// Entries of a zip as unzip lists them, sorted.
std::vector<std::string> SortedEntries(const std::string& zip);

}  // namespace xlsx_test
