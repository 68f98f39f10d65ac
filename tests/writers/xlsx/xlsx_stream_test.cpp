// Streamed sheets: in sheet mode 0 every page's sheet is written and
// dropped when the page ends; in sheet mode 1 the pages' rows go to the
// stream file and are spliced into the one sheet at the save.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "tests/writers/xlsx/xlsx_test_support.h"
#include "writers/ooxml/xml_printer.h"
#include "writers/xlsx/sml/worksheet.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_workbook.h"
#include "writers/xlsx/xlsx_workbook_part.h"
#include "writers/xlsx/xlsx_worksheet_part.h"

namespace {

using namespace vantrel::testing;
using pptx_test::Attr;
using pptx_test::ParsedXml;
using xlsx_test::TestWorkbook;

std::vector<std::string> RowNumbers(const std::string& sheet) {
  std::vector<std::string> rows;
  const auto parsed = ParsedXml(sheet);
  for (const XmlNodeRecord* row : parsed.All("worksheet/sheetData/row")) rows.push_back(Attr(row, "r"));
  return rows;
}

// One sheet for three pages of 2, 3 and 1 rows, the second with a merged
// range and a shape. In a package that holds its parts, the spliced sheet
// and its rows' file are files all the same, and the drawing is held.
TEST(XlsxStream, ModeOneSplicesEveryPagesRowsInOrder) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held);
    TestWorkbook book(1, held);
    std::shared_ptr<ISheetWriter> sheet = book.workbook->NewSheet();
    sheet->Begin(1, 1);
    uint64_t next = 0;
    for (int rows : {2, 3, 1}) {
      for (int r = 0; r < rows; ++r, ++next) {
        xlsx_test::WriteRow(*book.workbook, *sheet, next, xlsx_test::Texts({L"p" + std::to_wstring(next)}));
      }
      if (rows == 3) {
        sheet->Merge(3, 1, 4, 2);
        sheet->AddShape();
      }
      sheet->EndRows();
      book.workbook->EndPage();
      EXPECT_TRUE(book.Exists("xl/worksheets/sheet1_temp.xml"));
      EXPECT_FALSE(book.Exists("xl/worksheets/sheet1.xml"));
    }
    sheet->SetColumnWidth(0, 40);
    sheet->Finish();
    ASSERT_TRUE(book.SaveParts());
    EXPECT_FALSE(book.Exists("xl/worksheets/sheet1_temp.xml"));
    std::string text = book.Part("xl/worksheets/sheet1.xml");
    EXPECT_EQ(CheckWellFormed(text).exitCode, 0) << text;
    EXPECT_EQ(RowNumbers(text), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(pptx_test::ChildNames(ParsedXml(text).First("worksheet")),
              (std::vector<std::string>{"sheetViews", "sheetFormatPr", "cols", "sheetData", "mergeCells", "pageMargins",
                                        "pageSetup", "drawing"}));
    EXPECT_EQ(Attr(ParsedXml(text).First("worksheet/mergeCells/mergeCell"), "ref"), "A3:B4");
    EXPECT_EQ(book.package->FindHeldFile(L"/xl/drawings/drawing1.xml") != nullptr, held);
  }
}

TEST(XlsxStream, ModeOneWithoutRowsLeavesAnEmptySheetDataAndNoStreamFile) {
  TestWorkbook book(1);
  std::shared_ptr<ISheetWriter> sheet = book.workbook->NewSheet();
  sheet->Begin(0, 1);
  for (int page = 0; page < 2; ++page) {
    book.workbook->EndPage();
    EXPECT_EQ(book.Part("xl/worksheets/sheet1_temp.xml"), "");
    EXPECT_TRUE(book.Exists("xl/worksheets/sheet1_temp.xml"));
  }
  sheet->UseDefaultColumnWidths();
  sheet->Finish();
  std::string xlsx = book.SaveXlsx("norows.xlsx");
  ASSERT_FALSE(xlsx.empty());
  for (const std::string& entry : xlsx_test::SortedEntries(xlsx)) EXPECT_EQ(entry.find("_temp"), std::string::npos);
  ParsedXml parsed(ZipEntry(xlsx, "xl/worksheets/sheet1.xml"));
  ASSERT_TRUE(parsed.First("worksheet/sheetData"));
  EXPECT_TRUE(parsed.All("worksheet/sheetData/row").empty());
  EXPECT_FALSE(parsed.First("worksheet/mergeCells"));
  EXPECT_EQ(xlsx_test::ReadWithOpenpyxl(xlsx).sheets, (std::vector<std::string>{"sheet1 1"}));
}

// Everything before "<sheetData>" is the sheet's own print without its
// sheet data and the four tail elements, up to its root's end tag.
TEST(XlsxStream, TheSplicedHeadIsTheSheetsOwnPrint) {
  TestWorkbook book(1);
  auto sheet = xlsx_test::WriteTextSheet(*book.workbook, 1, 2);
  book.workbook->EndPage();
  std::shared_ptr<CXlsxWorksheetPart> part = book.package->GetWorkbookPart()->GetWorksheets().front();
  ASSERT_TRUE(book.SaveParts());
  auto worksheet = part->GetWorksheet();
  for (const char* name : {"sheetData", "mergeCells", "pageMargins", "pageSetup", "drawing"}) {
    worksheet->RemoveChildren(name);
  }
  std::vector<char> buffer;
  AppendXmlNode(buffer, part->GetDocument()->GetNode());
  std::string own(buffer.begin(), buffer.end());
  own = own.substr(0, own.rfind("</worksheet>"));
  std::string text = book.Part("xl/worksheets/sheet1.xml");
  EXPECT_EQ(text.substr(0, own.size()), own);
  EXPECT_EQ(text.substr(own.size(), 13), "\t<sheetData>\n");
}

// Rows enough for a stream file of several blocks: the last one short.
TEST(XlsxStream, AStreamFileAboveOneMebibyteIsCopiedWhole) {
  TestWorkbook book(1);
  std::shared_ptr<ISheetWriter> sheet = book.workbook->NewSheet();
  sheet->Begin(1, 1);
  const std::wstring filler(200, L'x');
  uint64_t row = 0;
  for (int page = 0; page < 3; ++page) {
    for (int r = 0; r < 2000; ++r, ++row) {
      xlsx_test::WriteRow(*book.workbook, *sheet, row, xlsx_test::Texts({filler, L"end" + std::to_wstring(row)}));
    }
    book.workbook->EndPage();
  }
  const std::string stream = book.Part("xl/worksheets/sheet1_temp.xml");
  ASSERT_GT(stream.size(), 1048576u * 2);
  ASSERT_NE(stream.size() % 1048576u, 0u);
  sheet->Finish();
  ASSERT_TRUE(book.SaveParts());
  std::string text = book.Part("xl/worksheets/sheet1.xml");
  EXPECT_NE(text.find(stream), std::string::npos);
  std::vector<std::string> rows = RowNumbers(text);
  ASSERT_EQ(rows.size(), 6000u);
  EXPECT_EQ(rows.back(), "6000");
  EXPECT_NE(text.find("end5999</t>"), std::string::npos);
}

// On one thread; with several, the sheet is written while the next page is
// built (below).
TEST(XlsxStream, ModeZeroWritesEachSheetWhenItsPageEnds) {
  setenv("VANTREL_THREADS", "1", 1);
  TestWorkbook book(0);
  for (int page = 1; page <= 3; ++page) {
    xlsx_test::WriteTextSheet(*book.workbook, page, 1);
    book.workbook->EndPage();
    std::string sheet = book.Part("xl/worksheets/sheet" + std::to_string(page) + ".xml");
    EXPECT_EQ(RowNumbers(sheet).size(), static_cast<size_t>(page));
    EXPECT_TRUE(book.package->GetWorkbookPart()->GetWorksheets().empty());
  }
  // The save writes no sheet again: a sheet file changed on disk stays.
  ASSERT_TRUE(WriteFileBytes(book.Folder() + "/xl/worksheets/sheet2.xml", "kept", 4));
  ASSERT_TRUE(book.SaveParts());
  EXPECT_EQ(book.Part("xl/worksheets/sheet2.xml"), "kept");
  EXPECT_EQ(ParsedXml(book.Part("xl/workbook.xml")).All("workbook/sheets/sheet").size(), 3u);
  unsetenv("VANTREL_THREADS");
}

// Sheets written on a helper thread while the next page is built are the
// files of one thread once the save returns, and one that cannot be
// written (a folder in its place) fails the save.
TEST(XlsxStream, ModeZeroSheetsWrittenAheadAreTheFilesOfOneThread) {
  std::vector<std::string> sheets[2];
  for (int run = 0; run < 2; ++run) {
    setenv("VANTREL_THREADS", run == 0 ? "1" : "4", 1);
    TestWorkbook book(0);
    for (int page = 1; page <= 3; ++page) {
      xlsx_test::WriteTextSheet(*book.workbook, page + 2, 2);
      book.workbook->EndPage();
    }
    ASSERT_TRUE(book.SaveParts());
    for (int page = 1; page <= 3; ++page) sheets[run].push_back(book.Part("xl/worksheets/sheet" + std::to_string(page) + ".xml"));
    EXPECT_EQ(RowNumbers(sheets[run].back()).size(), 5u);
  }
  EXPECT_EQ(sheets[1], sheets[0]);

  setenv("VANTREL_THREADS", "4", 1);
  TestWorkbook blocked(0);
  ASSERT_EQ(mkdir((blocked.Folder() + "/xl/worksheets/sheet1.xml").c_str(), 0700), 0);
  xlsx_test::WriteTextSheet(*blocked.workbook, 3, 1);
  blocked.workbook->EndPage();
  xlsx_test::WriteTextSheet(*blocked.workbook, 3, 1);
  blocked.workbook->EndPage();
  EXPECT_FALSE(blocked.SaveParts());
  unsetenv("VANTREL_THREADS");
}

TEST(XlsxStream, HostileStreamFileThatCannotBeWrittenFailsTheSave) {
  // The stream file's place taken by a link to a full device: the page's
  // rows cannot be written, and the save says so.
  TestWorkbook book(1);
  ASSERT_EQ(symlink("/dev/full", (book.Folder() + "/xl/worksheets/sheet1_temp.xml").c_str()), 0);
  xlsx_test::WriteTextSheet(*book.workbook, 3, 1);
  book.workbook->EndPage();
  EXPECT_FALSE(book.SaveParts());
  // A stream file removed before the save is an unreadable splice.
  TestWorkbook gone(1);
  xlsx_test::WriteTextSheet(*gone.workbook, 3, 1);
  gone.workbook->EndPage();
  ASSERT_EQ(unlink((gone.Folder() + "/xl/worksheets/sheet1_temp.xml").c_str()), 0);
  ASSERT_EQ(mkdir((gone.Folder() + "/xl/worksheets/sheet1_temp.xml").c_str(), 0700), 0);
  EXPECT_FALSE(gone.SaveParts());
}

}  // namespace
