#include "writers/xlsx/xlsx_sheet_ahead.h"

#include <charconv>
#include <string>

#include "layout/export/sheet_exporter.h"
#include "layout/model/layout_page.h"
#include "layout/table/sheet/sheet_grid.h"

#include <rapidxml/rapidxml.hpp>
#include "writers/ooxml/xml_printer.h"
#include "writers/xlsx/sml/worksheet.h"
#include "writers/xlsx/xlsx_drawing_part.h"
#include "writers/xlsx/xlsx_workbook.h"
#include "writers/xlsx/xlsx_worksheet.h"
#include "writers/xlsx/xlsx_worksheet_part.h"

namespace {

// The depth of a row inside the whole sheet's print: worksheet, sheetData.
constexpr int kRowDepth = 2;

// The workbook side of a page's sheet exported apart: one sheet part
// apart, and style and font tables of the page's own.
class CStagedWorkbook final : public IWorkbookTarget {
 public:
  CStagedWorkbook()
      : fonts_(std::make_shared<CXlsxFontTable>()),
        styles_(std::make_shared<CXlsxCellStyles>(nullptr, fonts_)),
        part_(CXlsxWorksheetPart::MakeApart()) {}

  void CloseWorkbook() override {}
  // Every writer made here works on the same part, so this workbook holds a single sheet.
  std::shared_ptr<ISheetWriter> NewSheet() override { return std::make_shared<CXlsxWorksheet>(part_, fonts_); }
  std::shared_ptr<ICellStyleRegistry> GetStyleRegistry() override { return styles_; }
  int32_t PointsToDrawingUnits(float points) override { return CXlsxWorkbook::PointsToEmu(points); }
  void EndPage() override {}

  const std::shared_ptr<CXlsxFontTable>& Fonts() const { return fonts_; }
  const std::shared_ptr<CXlsxCellStyles>& Styles() const { return styles_; }
  const std::shared_ptr<CXlsxWorksheetPart>& Part() const { return part_; }

 private:
  // Members are initialised in this order: styles_ is built from fonts_, so fonts_ has to stay
  // declared before it.
  std::shared_ptr<CXlsxFontTable> fonts_;
  std::shared_ptr<CXlsxCellStyles> styles_;
  std::shared_ptr<CXlsxWorksheetPart> part_;
};

// The grid's size, column widths and merged ranges.
std::unique_ptr<CSheetGrid> OutlineOf(const CSheetGrid& grid) {
  auto outline = std::make_unique<CSheetGrid>();
  outline->rows = grid.rows;
  outline->columns = grid.columns;
  outline->columnWidths = grid.columnWidths;
  outline->mergeRanges = grid.mergeRanges;
  return outline;
}

}  // namespace

CXlsxSheetAhead::CXlsxSheetAhead() = default;

CXlsxSheetAhead::~CXlsxSheetAhead() = default;

std::unique_ptr<CXlsxSheetAhead> CXlsxSheetAhead::Build(CLayoutPage& page) {
  if (!page.sheetGrid || page.sheetGrid->rows == 0) return nullptr;
  auto workbook = std::make_shared<CStagedWorkbook>();
  CSheetExporter exporter(0);
  exporter.SetWorkbook(workbook);
  exporter.KeepPicturesInMemory();
  if (!exporter.ExportPage(&page)) return nullptr;
  std::shared_ptr<CXlsxDrawingPart> drawing = workbook->Part()->GetDrawing();
  if (drawing && !drawing->HoldsEveryPicture()) return nullptr;
  for (const CXlsxCellFormat& format : workbook->Styles()->GetFormats()) {
    if (!format.numberFormatCode.empty() && format.numberFormatId == 0) return nullptr;
  }
  std::shared_ptr<sml::CWorksheet> sheet = workbook->Part()->GetWorksheet();
  XmlNodeRecord* data = sheet ? sheet->FindChild("sheetData") : nullptr;
  if (!data) return nullptr;
  auto record = std::make_unique<CXlsxSheetAhead>();
  for (const XmlNodeRecord* row = data->first_node(); row; row = row->next_sibling()) {
    AppendXmlNodeAt(record->rows_, row, kRowDepth);
  }
  if (record->rows_.empty()) return nullptr;
  // Kept once the sheet is sure to be built ahead: the drawing's print
  // and deflated pictures cost the most.
  record->formats_ = workbook->Styles()->GetFormats();
  record->fonts_ = workbook->Fonts()->Records();
  record->outline_ = OutlineOf(*page.sheetGrid);
  if (drawing) {
    drawing->FinishApart();
    record->drawing_ = std::move(drawing);
  }
  return record;
}

std::vector<uint32_t> CXlsxSheetAhead::Resolve(CXlsxCellStyles& styles, CXlsxFontTable& fonts) const {
  // Slot 0 is filled in advance so that page ids, which start at 1, index the list directly. If
  // the page's two fonts become workbook fonts 4 and 2, the list is {0, 4, 2} and a format with
  // font 1 gets font 4.
  std::vector<uint64_t> fontIds{0};
  fontIds.reserve(fonts_.size() + 1);
  for (const CXlsxFontRecord& record : fonts_) fontIds.push_back(fonts.FindOrAdd(record));
  std::vector<uint32_t> map{0};
  map.reserve(formats_.size() + 1);
  for (CXlsxCellFormat format : formats_) {
    // The font id is translated before the lookup, because the style table compares against
    // formats that carry workbook font ids; a page's font 1 may be another font there. The loop
    // works on a copy, so the record's own formats keep their page ids.
    if (format.fontId < fontIds.size()) format.fontId = fontIds[format.fontId];
    map.push_back(styles.GetStyleIndex(format));
  }
  return map;
}

void RenumberCellStyles(std::vector<char>& out, std::string_view rows, const std::vector<uint32_t>& map) {
  // Only an estimate: new indexes can have more digits than the old ones, and the vector then
  // grows by itself.
  out.reserve(out.size() + rows.size());
  // Bytes are copied in runs, up to each changed value: every "<c " in the
  // rows starts a cell's start tag ('<' in text and values is escaped).
  size_t copied = 0;
  // With the map {0, 7, 12}, a cell with s="2" comes out with s="12"; all bytes around the digits
  // are copied unchanged.
  size_t at = 0;
  auto copyUpTo = [&](size_t end) {
    out.insert(out.end(), rows.begin() + static_cast<std::ptrdiff_t>(copied),
               rows.begin() + static_cast<std::ptrdiff_t>(end));
    copied = end;
  };
  for (;;) {
    // The space in the pattern keeps longer element names such as "cols" out. A cell without
    // attributes is passed over too, as it has no style to change.
    at = rows.find("<c ", at);
    if (at == std::string_view::npos) break;
    // Tracks whether the scan is inside an attribute value, where neither a ">" nor text that
    // looks like the attribute may count.
    bool quoted = false;
    while (at < rows.size()) {
      const char c = rows[at];
      // The space before it shows that "s" is the whole attribute name and not the end of a longer
      // one. Reading the previous byte is in range, since the scan starts on "<" and so reaches an
      // "s" only later.
      if (!quoted && c == 's' && rows[at - 1] == ' ' && rows.compare(at, 3, "s=\"") == 0) {
        const size_t digits = at + 3;
        size_t end = digits;
        while (end < rows.size() && rows[end] >= '0' && rows[end] <= '9') ++end;
        uint64_t value = 0;
        auto parsed = std::from_chars(rows.data() + digits, rows.data() + end, value);
        // The value must have digits, end at a closing quote, fit in 64 bits and lie inside the
        // map. Otherwise the scan simply goes on, and the old bytes leave with the next run.
        if (end > digits && end < rows.size() && rows[end] == '"' && parsed.ec == std::errc() && value < map.size()) {
          copyUpTo(digits);
          // Room enough for a 32-bit index, which has at most 10 digits.
          char number[16];
          const auto printed = std::to_chars(number, number + sizeof(number), map[value]);
          out.insert(out.end(), number, printed.ptr);
          // Moving the mark past the old digits drops them; the next run starts at the closing
          // quote.
          copied = end;
          // The scan resumes behind the closing quote, so quoted is still correctly false.
          at = end + 1;
          continue;
        }
      }
      ++at;
      if (c == '"') quoted = !quoted;
      else if (c == '>' && !quoted) break;
    }
  }
  // Copies the tail after the last changed value, or all the rows in one run when no value was
  // changed.
  copyUpTo(rows.size());
}
