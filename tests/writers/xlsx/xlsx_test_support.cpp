/*
 * Builds workbooks for the tests and reads them back. A TestWorkbook ties a package in a scratch
 * folder to the workbook that writes into it, and the row and sheet helpers fill it through the
 * writer interfaces; ending the page is left to the test. Both saves first update the document
 * properties and build the cell styles, then have the package write. Single parts can be read from
 * the package or its folder, while a saved file goes through a Python script whose tab-separated
 * lines become a WorkbookView.
 */
#include "tests/writers/xlsx/xlsx_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "layout/export/cell_value_classifier.h"
#include "layout/export/sheet_cell_exporter.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "writers/xlsx/xlsx_cell_styles.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_workbook.h"
#include "writers/xlsx/xlsx_workbook_part.h"

using namespace vantrel::testing;

namespace xlsx_test {

TestWorkbook::TestWorkbook(uint32_t mode, bool holdParts) {
  package = CreateXlsxPackage(Wide(ScratchDir()), holdParts);
  EXPECT_TRUE(package);
  // A constructor cannot use the ASSERT macros, which return a value, so the failure is recorded
  // above and the object stays without a workbook. The save methods check the package before they
  // touch the workbook.
  if (!package) return;
  SetWorkbookDefaults(package->GetWorkbookPart()->GetWorkbook());
  package->SetSheetMode(true, mode);
  workbook = std::make_shared<CXlsxWorkbook>(package);
}

std::string TestWorkbook::Folder() const { return package ? Narrow(package->GetFolder()) : std::string(); }

// Held parts are looked up by their name with a leading slash, "/xl/workbook.xml" for
// "xl/workbook.xml". A part that is not held is read from the folder, so tests read both kinds the
// same way.
std::string TestWorkbook::Part(const std::string& relative) const {
  if (package) {
    if (auto held = package->FindHeldFile(Wide("/" + relative))) return std::string(held->bytes.begin(), held->bytes.end());
  }
  return ReadText(Folder() + "/" + relative);
}

// Asks the disk only: a part that is merely held does not exist here, though Part returns its
// bytes.
bool TestWorkbook::Exists(const std::string& relative) const { return PathExists(Folder() + "/" + relative); }

bool TestWorkbook::SaveParts() {
  if (!package) return false;
  workbook->UpdateDocumentProperties();
  // Runs after the rows have registered their styles and before the package writes its parts.
  if (auto styles = workbook->GetCellStyles()) styles->Build();
  return package->SaveParts();
}

std::string TestWorkbook::SaveXlsx(const std::string& name) {
  if (!package) return {};
  workbook->UpdateDocumentProperties();
  if (auto styles = workbook->GetCellStyles()) styles->Build();
  std::string path = ScratchDir() + "/" + name;
  return package->SaveToPath(Wide(path)) ? path : std::string();
}

void WriteRow(IWorkbookTarget& workbook, ISheetWriter& sheet, uint64_t index, const std::vector<ScriptCell>& cells,
              float height) {
  std::shared_ptr<ISheetRowWriter> writer = sheet.OpenRow(index);
  ASSERT_TRUE(writer);
  std::shared_ptr<ISheetRow> row = writer->CreateRow();
  ASSERT_TRUE(row);
  row->SetIndex(index);
  // Spans count columns from 1 and positions from 0: two cells span 1 to 2 and sit in columns 0
  // and 1.
  row->SetSpans(1, cells.size());
  row->SetHeight(height);
  std::shared_ptr<ICellStyleRegistry> styles = workbook.GetStyleRegistry();
  for (size_t column = 0; column < cells.size(); ++column) {
    const ScriptCell& script = cells[column];
    std::shared_ptr<ISheetCell> cell = row->CreateCell();
    ASSERT_TRUE(cell);
    cell->SetPosition(index, column);
    // A cell without text gets no run but still takes a position and a style.
    if (!script.text.empty()) {
      std::shared_ptr<ITextRun> run = cell->NewRun();
      ASSERT_TRUE(run);
      run->SetFontName(script.font);
      run->SetBold(script.bold);
      run->SetItalic(0);
      run->SetFontSize(script.size);
      run->SetText(script.text);
      run->Commit();
      cell->AppendText(script.text, 0);
    }
    CellStyle style = script.style;
    std::wstring text = cell->GetText();
    CellValueInfo value;
    bool numeric = ClassifyCellValue(text, &value);
    std::wstring number = numeric ? NumericCellText(text, value) : std::wstring();
    // Text classed as numeric is stored as a number only if it also yields a number text;
    // otherwise it is finished as text. A number carries its font and format code in the style, so
    // the style is registered after this choice.
    if (!number.empty()) {
      style.fontId = cell->GetFontId();
      cell->SetNumber(number);
      style.numberFormatCode = BuildCellNumberFormat(value);
    } else {
      cell->FinishText();
    }
    cell->SetStyle(styles->RegisterStyle(style));
  }
  writer->Flush();
}

std::vector<ScriptCell> Texts(const std::vector<std::wstring>& texts) {
  std::vector<ScriptCell> cells;
  for (const std::wstring& text : texts) {
    ScriptCell cell;
    cell.text = text;
    cells.push_back(cell);
  }
  return cells;
}

// The first index shifts both the rows and their texts: with 5, two rows of one column hold "r5c0"
// and "r6c0". The rows are ended but the page is not, so a test can still add pictures or shapes.
std::shared_ptr<ISheetWriter> WriteTextSheet(IWorkbookTarget& workbook, int rows, int columns, uint64_t first) {
  std::shared_ptr<ISheetWriter> sheet = workbook.NewSheet();
  if (!sheet) return nullptr;
  sheet->Begin(columns > 0, 0);
  for (int c = 0; c < columns; ++c) sheet->SetColumnWidth(static_cast<uint32_t>(c), 50.0);
  for (int r = 0; r < rows; ++r) {
    std::vector<std::wstring> texts;
    for (int c = 0; c < columns; ++c) {
      texts.push_back(L"r" + std::to_wstring(first + r) + L"c" + std::to_wstring(c));
    }
    WriteRow(workbook, *sheet, first + static_cast<uint64_t>(r), Texts(texts));
  }
  sheet->EndRows();
  return sheet;
}

// The pointer leads into this view's own list and lasts no longer than it; null means no such
// cell.
const ViewCell* WorkbookView::Cell(const std::string& sheet, const std::string& ref) const {
  for (const ViewCell& cell : cells) {
    if (cell.sheet == sheet && cell.ref == ref) return &cell;
  }
  return nullptr;
}

WorkbookView ReadWithOpenpyxl(const std::string& xlsx) {
  // A workbook that does not load is printed as an error line with exit code 0, so a non-zero code
  // means that the script itself failed. Values are printed by repr, which escapes tabs and line
  // breaks in strings and so keeps one cell on one line.
  static const char kScript[] = R"(
import io, sys, openpyxl
from PIL import Image
try:
    book = openpyxl.load_workbook(sys.argv[1])
except Exception as error:
    print("error", type(error).__name__ + " " + str(error).replace("\n", " "), sep="\t")
    sys.exit(0)
for sheet in book.worksheets:
    print("sheet", sheet.title + " " + str(sheet.max_row), sep="\t")
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                print("cell", sheet.title, cell.coordinate, cell.data_type, repr(cell.value), cell.number_format,
                      sep="\t")
    for merged in sheet.merged_cells.ranges:
        print("merge", sheet.title + " " + merged.coord, sep="\t")
    for image in sheet._images:
        size = Image.open(io.BytesIO(image._data())).size
        print("image", "%s %d %d %d %d" % (sheet.title, image.anchor._from.row, image.anchor._from.col, *size),
              sep="\t")
)";
  ToolResult result = RunDebianPython(kScript, {xlsx});
  WorkbookView view;
  if (result.exitCode != 0) view.error = "exit " + std::to_string(result.exitCode) + ": " + result.output;
  std::istringstream stream(result.output);
  std::string line;
  while (std::getline(stream, line)) {
    std::vector<std::string> fields;
    size_t at = 0;
    for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) {
      fields.push_back(line.substr(at, tab - at));
    }
    // The rest after the last tab is a field too: "sheet", a tab and "sheet1 3" give two fields.
    // Even an empty line gives one, so the first field can be read unchecked.
    fields.push_back(line.substr(at));
    const std::string& kind = fields[0];
    if (kind == "error" && fields.size() > 1) view.error = fields[1];
    if (kind == "sheet" && fields.size() > 1) view.sheets.push_back(fields[1]);
    if (kind == "merge" && fields.size() > 1) view.merges.push_back(fields[1]);
    if (kind == "image" && fields.size() > 1) view.images.push_back(fields[1]);
    if (kind == "cell" && fields.size() == 6) view.cells.push_back({fields[1], fields[2], fields[3], fields[4], fields[5]});
  }
  return view;
}

std::vector<std::string> SortedEntries(const std::string& zip) {
  std::vector<std::string> entries = ZipEntries(zip);
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace xlsx_test
