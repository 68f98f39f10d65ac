// The spreadsheet writer as the conversion task drives it: the slots,
// pages of sheet grids exported through the sheet exporter in both sheet
// modes, the saved workbook read back with unzip, xmllint, openpyxl and
// LibreOffice, and the saves that must fail.

#include "writers/xlsx/xlsx_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_page_object.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "layout/table/sheet/sheet_grid.h"
#include "tests/support/office_tools.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "tests/writers/xlsx/xlsx_test_support.h"
#include "writers/xlsx/xlsx_package.h"

namespace {

using namespace vantrel::testing;
using xlsx_test::ReadWithOpenpyxl;
using xlsx_test::WorkbookView;

// "TYPE VALUE" of a cell, and whether its format is a custom one.
std::string ValueOf(const WorkbookView& view, const std::string& sheet, const std::string& ref) {
  // Cell() returns null for a cell without a value, which becomes "none" here, so a missing cell
  // shows up as a plain mismatch.
  const xlsx_test::ViewCell* cell = view.Cell(sheet, ref);
  return cell ? cell->type + " " + cell->value : "none";
}
// A missing cell counts as having no number format, which is why the expectation for an empty cell
// pairs "none" with false.
bool HasNumberFormat(const WorkbookView& view, const std::string& sheet, const std::string& ref) {
  const xlsx_test::ViewCell* cell = view.Cell(sheet, ref);
  return cell && cell->format != "General";
}

// A laid-out page (identity transforms) holding a sheet grid of one-word
// cells, 20 points high and 60 wide.
class GridPage {
 public:
  // The column count comes from the first row, so every later row needs at least that many texts.
  // Cells lie on a fixed raster: row 1, column 1 covers x 60 to 120 and y 20 to 40.
  explicit GridPage(const std::vector<std::vector<std::wstring>>& rows) {
    auto grid = std::make_shared<CSheetGrid>();
    grid->rows = rows.size();
    grid->columns = rows.empty() ? 0 : rows.front().size();
    grid->columnWidths.assign(grid->columns, 60.0f);
    grid->rowHeights.assign(grid->rows, 20.0f);
    grid->rowBlockCounts.assign(grid->rows, 1);
    for (size_t r = 0; r < rows.size(); ++r) {
      grid->cells.emplace_back(grid->columns);
      for (size_t c = 0; c < grid->columns; ++c) {
        CSheetCell& cell = grid->cells[r][c];
        const float left = 60.0f * c, top = 20.0f * r;
        cell.rect = CPdfiumRect::FromLRBT(left, left + 60.0f, top, top + 20.0f);
        const std::wstring& text = rows[r][c];
        // An empty text leaves a cell with a rectangle but no blocks, which is how the tests make
        // a blank cell.
        if (text.empty()) continue;
        auto line = std::make_unique<CTextLine>();
        auto word = std::make_unique<CTextWord>();
        word->rect = CPdfiumRect::FromLRBT(left + 2, left + 40, top + 4, top + 16);
        word->text = text;
        word->fontName = L"Liberation Sans";
        word->fontSize = 10.0f;
        line->rect = word->rect;
        line->words.push_back(std::move(word));
        // The cell keeps a bare pointer while lines_ owns the line. The pointer is taken before
        // the move, and it stays valid when lines_ grows because only the unique_ptr is moved, not
        // the line.
        cell.blocks.push_back(line.get());
        lines_.push_back(std::move(line));
      }
    }
    page_.sheetGrid = grid;
  }
  CLayoutPage* GetLayoutPage() { return &page_; }
  CSheetGrid& Grid() { return *page_.sheetGrid; }

 private:
  CLayoutPage page_;
  // Owns the lines that the grid's cells point to, so the GridPage must live as long as its page
  // is read.
  std::vector<std::unique_ptr<CTextLine>> lines_;
};

// A writer as the factory makes it, opened on a scratch folder, with a
// memory stream it saves into.
struct Writer {
  CXlsxWriter* writer = static_cast<CXlsxWriter*>(NewXlsxWriter());
  TestMemoryStream stream;
  TestStreamHolder holder{&stream};
  // The destructor body runs before the members are destroyed, so the stream and its holder still
  // exist while the writer is released.
  ~Writer() {
    if (writer) writer->Release();
  }
  CXlsxWriter* operator->() const { return writer; }
  // The sheet mode is set before the folder is opened, and the stream is attached only if Open
  // succeeds. A false result can therefore come from either step.
  bool Open(uint32_t mode = 0) {
    TestWideString folder(Wide(ScratchDir()));
    writer->SetSheetMode(mode);
    return writer->Open(&folder) && writer->SetOutputStream(&holder);
  }
  bool Write(const std::vector<std::vector<std::wstring>>& rows) {
    auto grid = std::make_shared<GridPage>(rows);
    // The aliasing shared_ptr points at the page but shares ownership of the whole GridPage, so
    // the lines behind the cells live as long as the page object holds its page.
    auto object = new CLayoutPageObject(std::shared_ptr<CLayoutPage>(grid, grid->GetLayoutPage()));
    bool written = writer->WritePage(object, nullptr);
    // Gives up the reference that `new` created; it comes after WritePage so that the object lasts
    // through the call.
    object->Release();
    return written;
  }
  // Save, then the stream's bytes in a scratch file; its path (empty when
  // Save failed).
  std::string Save(const std::string& name) {
    // The bytes are copied to a file only after a successful save, so callers can take an empty
    // path as the sign of failure.
    if (!writer->Save(nullptr)) return {};
    return WriteDocx(stream.bytes, name);
  }
};

const std::vector<std::vector<std::wstring>> kPage1 = {{L"Item", L"Price"}, {L"Tea", L"$73.20"}};
// Covers a plain decimal, a negative number with a thousands separator, an exponent, a blank cell
// and a fraction. The pages have 2, 3 and 1 rows, so a misplaced page changes the row counts.
const std::vector<std::vector<std::wstring>> kPage2 = {{L"Rate", L"62.3"}, {L"-1,000.5", L"1.5E+10"},
                                                       {L"", L"3/4"}};
const std::vector<std::vector<std::wstring>> kPage3 = {{L"Total", L"12"}};

TEST(XlsxWriter, TheSlotsBeforeAndAfterOpen) {
  Writer w;
  EXPECT_EQ(w->GetType(), 2u);
  EXPECT_EQ(w->GetDocument(), nullptr);
  // Before Open both writing a page and saving must fail, yet the mode and the title can already
  // be set.
  EXPECT_FALSE(w.Write(kPage1));
  EXPECT_FALSE(w->Save(nullptr));
  EXPECT_TRUE(w->SetSheetMode(1));
  TestWideString empty(L""), title(L"Quarterly");
  EXPECT_FALSE(w->SetTitle(nullptr));
  // An empty title is accepted, unlike a null one.
  EXPECT_TRUE(w->SetTitle(&empty));
  EXPECT_TRUE(w->SetTitle(&title));
  EXPECT_EQ(w->GetProperties().title, L"Quarterly");
  EXPECT_FALSE(w->SetOutputStream(nullptr));
  EXPECT_FALSE(w->Open(nullptr));
  ASSERT_TRUE(w.Open(1));
  EXPECT_EQ(w->GetType(), 2u);
  EXPECT_NE(w->GetDocument(), nullptr);
  // The stream holder stands in for an object of the wrong kind, which must be refused even though
  // the writer is open.
  EXPECT_FALSE(w->WritePage(&w.holder, nullptr)) << "not a page object";
  EXPECT_FALSE(w->WritePage(nullptr, nullptr));
  EXPECT_EQ(w->GetWriterDocument().GetSheetMode(), 1u);
}

TEST(XlsxWriter, ThreePagesBecomeThreeSheetsInModeZero) {
  Writer w;
  ASSERT_TRUE(w.Open(0));
  // The author is set only to prove that it does not reach the core properties, which are searched
  // for this text below.
  TestWideString author(L"Not written");
  w->SetAuthor(&author);
  ASSERT_TRUE(w.Write(kPage1));
  ASSERT_TRUE(w.Write(kPage2));
  ASSERT_TRUE(w.Write(kPage3));
  std::string xlsx = w.Save("three.xlsx");
  ASSERT_FALSE(xlsx.empty());
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", xlsx}).exitCode, 0);
  EXPECT_EQ(pptx_test::LintFolder(pptx_test::Unpack(xlsx)), "");
  WorkbookView view = ReadWithOpenpyxl(xlsx);
  EXPECT_EQ(view.error, "");
  EXPECT_EQ(view.sheets, (std::vector<std::string>{"sheet1 2", "sheet2 3", "sheet3 1"}));
  // Each row gives the cell, its type and Python repr, and whether its format differs from
  // "General". The texts must arrive as numbers: "$73.20" as 73.2, "-1,000.5" as -1000.5,
  // "1.5E+10" as 15000000000.0 and "3/4" as 0.75.
  struct Expected {
    const char* sheet;
    const char* ref;
    const char* value;
    bool numberFormat;
  } expected[] = {{"sheet1", "A1", "s 'Item'", false},    {"sheet1", "B2", "n 73.2", true},
                  {"sheet2", "B1", "n 62.3", true},       {"sheet2", "A2", "n -1000.5", true},
                  {"sheet2", "B2", "n 15000000000.0", true},    {"sheet2", "B3", "n 0.75", true},
                  {"sheet2", "A3", "none", false},        {"sheet3", "B1", "n 12", true}};
  for (const Expected& e : expected) {
    EXPECT_EQ(ValueOf(view, e.sheet, e.ref), e.value) << e.sheet << "!" << e.ref;
    EXPECT_EQ(HasNumberFormat(view, e.sheet, e.ref), e.numberFormat) << e.sheet << "!" << e.ref;
  }
  std::string core = ZipEntry(xlsx, "docProps/core.xml");
  EXPECT_EQ(core.find("Not written"), std::string::npos);
  EXPECT_NE(ZipEntry(xlsx, "docProps/app.xml").find("<Application>Microsoft Excel</Application>"), std::string::npos);
  // Reads the workbook with a second program; a word from each page must turn up in the PDF text.
  std::string pdf = ConvertWithLibreOffice(xlsx);
  ASSERT_FALSE(pdf.empty());
  std::string text = PdfText(pdf);
  for (const char* word : {"Item", "Tea", "Rate", "Total"}) EXPECT_NE(text.find(word), std::string::npos) << word;
}

TEST(XlsxWriter, ModeOnePutsEveryPageBelowThePreviousOne) {
  Writer w;
  ASSERT_TRUE(w.Open(1));
  ASSERT_TRUE(w.Write(kPage1));
  ASSERT_TRUE(w.Write(kPage2));
  ASSERT_TRUE(w.Write(kPage3));
  std::string xlsx = w.Save("one.xlsx");
  ASSERT_FALSE(xlsx.empty());
  EXPECT_EQ(pptx_test::LintFolder(pptx_test::Unpack(xlsx)), "");
  // The rows pass through a temporary sheet file in this mode, and it must not end up in the
  // package.
  for (const std::string& entry : xlsx_test::SortedEntries(xlsx)) EXPECT_EQ(entry.find("_temp"), std::string::npos);
  WorkbookView view = ReadWithOpenpyxl(xlsx);
  // The rows of the three pages, 2 + 3 + 1, in page order.
  EXPECT_EQ(view.sheets, (std::vector<std::string>{"sheet1 6"}));
  std::vector<std::string> firstColumn;
  // Page 1 fills rows 1 and 2, page 2 rows 3 to 5 and page 3 row 6. A5 is "none" because the third
  // row of page 2 starts with a blank cell, and B5 holds that row's "3/4".
  for (const char* ref : {"A1", "A2", "A3", "A4", "A5", "A6"}) firstColumn.push_back(ValueOf(view, "sheet1", ref));
  EXPECT_EQ(firstColumn,
            (std::vector<std::string>{"s 'Item'", "s 'Tea'", "s 'Rate'", "n -1000.5", "none", "s 'Total'"}));
  EXPECT_EQ(ValueOf(view, "sheet1", "B5"), "n 0.75");
  // The kept column widths are written once, at the close.
  pptx_test::ParsedXml sheet(ZipEntry(xlsx, "xl/worksheets/sheet1.xml"));
  // Two columns give two col elements; writing the widths once per page would give six.
  EXPECT_EQ(sheet.All("worksheet/cols/col").size(), 2u);
  EXPECT_FALSE(sheet.First("worksheet/mergeCells"));
}

TEST(XlsxWriter, ADocumentWithoutPagesHasNoSheets) {
  // Both modes must save successfully with no pages, leaving neither a sheet part nor a sheet
  // entry in the workbook.
  for (uint32_t mode : {0u, 1u}) {
    Writer w;
    ASSERT_TRUE(w.Open(mode));
    std::string xlsx = w.Save("nopages" + std::to_string(mode) + ".xlsx");
    ASSERT_FALSE(xlsx.empty());
    for (const std::string& entry : xlsx_test::SortedEntries(xlsx)) {
      EXPECT_EQ(entry.find("xl/worksheets/sheet"), std::string::npos) << entry;
    }
    pptx_test::ParsedXml workbook(ZipEntry(xlsx, "xl/workbook.xml"));
    EXPECT_TRUE(workbook.All("workbook/sheets/sheet").empty());
  }
}

TEST(XlsxWriter, NothingOutlivesTheWriter) {
  std::string package;
  {
    // The inner scope releases the writer before the last check. Nothing is saved, so the clean-up
    // has to work for an abandoned document too.
    Writer w;
    ASSERT_TRUE(w.Open(1));
    ASSERT_TRUE(w.Write(kPage1));
    package = Narrow(w->GetDocument()->GetFolder());
    // Shows that the temporary file really exists while the writer is open; otherwise the check
    // after the scope could pass without proving anything.
    EXPECT_TRUE(PathExists(package + "/xl/worksheets/sheet1_temp.xml"));
  }
  EXPECT_FALSE(PathExists(package));
}

// The writer's parts are held in memory until the save: none is a file in
// the working folder.
TEST(XlsxWriter, WithoutAStreamThePartsAreSavedAndTheSaveFails) {
  // The Writer helper is not used because its Open attaches a stream, and this test needs a writer
  // without one.
  CXlsxWriter* writer = static_cast<CXlsxWriter*>(NewXlsxWriter());
  TestWideString folder(Wide(ScratchDir()));
  ASSERT_TRUE(writer->Open(&folder));
  TestWideString text(L"Hello");
  // The temporary GridPage is destroyed at the end of this statement, so nothing after it may
  // depend on the page or its lines.
  ASSERT_TRUE(writer->WritePageInternal(GridPage({{L"Hello"}}).GetLayoutPage()));
  EXPECT_FALSE(writer->Save(nullptr));
  CXlsxPackage* package = writer->GetDocument();
  const std::string folderPath = Narrow(package->GetFolder());
  // The failed save must still have produced the parts. They are looked up by part name, with a
  // leading slash, and must have no file of the same name in the folder.
  auto sheet = package->FindHeldFile(L"/xl/worksheets/sheet1.xml");
  ASSERT_TRUE(sheet);
  EXPECT_NE(std::string(sheet->bytes.begin(), sheet->bytes.end()).find("Hello"), std::string::npos);
  EXPECT_TRUE(package->FindHeldFile(L"/[Content_Types].xml"));
  EXPECT_FALSE(PathExists(folderPath + "/xl/worksheets/sheet1.xml"));
  EXPECT_FALSE(PathExists(folderPath + "/[Content_Types].xml"));
  writer->Release();
}

TEST(XlsxWriter, HostileCellTextsKeepTheWorkbookReadable) {
  Writer w;
  ASSERT_TRUE(w.Open(0));
  const std::wstring controls = L"a\u0001b\uFFFFc\uFFFEd<&>\"'";
  // Built from its number because a string literal cannot name a lone surrogate.
  const std::wstring surrogate(1, static_cast<wchar_t>(0xD800));
  ASSERT_TRUE(w.Write({{controls, L"x" + surrogate + L"y", std::wstring(70000, L'w')}}));
  std::string xlsx = w.Save("hostile.xlsx");
  ASSERT_FALSE(xlsx.empty());
  EXPECT_EQ(pptx_test::LintFolder(pptx_test::Unpack(xlsx)), "");
  WorkbookView view = ReadWithOpenpyxl(xlsx);
  EXPECT_EQ(view.error, "");
  // Python's repr uses single quotes when the text has both kinds, so only the single quote is
  // escaped.
  EXPECT_EQ(ValueOf(view, "sheet1", "A1"), "s 'abcd<&>\"\\''");
  EXPECT_EQ(ValueOf(view, "sheet1", "B1"), "s 'xy'");
  // The 70000 characters plus the two quotes of the repr, so the long text was not cut.
  EXPECT_EQ(view.Cell("sheet1", "C1")->value.size(), 70002u);
}

// Byte counts at which a stream stops taking bytes: inside the first
// entry's data, inside the last entry's data and inside the central
// directory of a complete save of the same page. (A stream that refuses a
// local entry header makes minizip lose that entry's header buffer, which
// the leak checker reports; that case is left out here.)
std::vector<uint64_t> CutPoints() {
  Writer whole;
  // A failure here gives an empty list, which the calling test catches by asserting three cut
  // points.
  if (!whole.Open(0) || !whole.Write(kPage1) || !whole->Save(nullptr)) return {};
  const std::vector<uint8_t>& bytes = whole.stream.bytes;
  auto at = [&](size_t i, const char* signature) { return i + 4 <= bytes.size() && std::memcmp(&bytes[i], signature, 4) == 0; };
  // A local entry header has 30 fixed bytes, then the name and the extra field, whose
  // little-endian lengths are at offsets 26 and 28. A header at 0 with a 19-byte name and no extra
  // field has its data at 49.
  auto dataStart = [&](size_t header) {
    return header + 30 + (bytes[header + 26] | bytes[header + 27] << 8) + (bytes[header + 28] | bytes[header + 29] << 8);
  };
  std::vector<size_t> headers;
  size_t central = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (at(i, "PK\x03\x04")) headers.push_back(i);
    // Keeps only the first central directory record, where the directory starts.
    if (!central && at(i, "PK\x01\x02")) central = i;
  }
  if (headers.empty() || !central) return {};
  // One byte past the start of the data lies inside the entry, and ten bytes into the directory
  // lies inside its first record.
  return {dataStart(headers.front()) + 1, dataStart(headers.back()) + 1, central + 10};
}

TEST(XlsxWriter, HostileStreamTakingShortWritesFailsTheSave) {
  const std::vector<uint64_t> cuts = CutPoints();
  ASSERT_EQ(cuts.size(), 3u);
  for (uint64_t limit : cuts) {
    Writer w;
    ASSERT_TRUE(w.Open(0));
    ASSERT_TRUE(w.Write(kPage1));
    // The limit is set after the page is written, so the save is the step that meets it. Each
    // limit gets a new writer, because a failed save may leave state behind.
    w.stream.writeLimit = limit;
    EXPECT_FALSE(w->Save(nullptr)) << limit;
  }
  // Here the stream takes every byte and only the flush fails; the save must report that as well.
  Writer flush;
  ASSERT_TRUE(flush.Open(1));
  flush.stream.failFlush = true;
  EXPECT_FALSE(flush->Save(nullptr));
}

}  // namespace
