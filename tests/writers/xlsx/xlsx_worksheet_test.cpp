// The worksheet builder: the sheet's skeleton, column widths, merged
// ranges and rows.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "tests/writers/xlsx/xlsx_test_support.h"
#include "writers/xlsx/xlsx_workbook.h"
#include "writers/xlsx/xlsx_worksheet.h"
#include "writers/xlsx/xlsx_worksheet_part.h"

namespace {

using vantrel::testing::PrintToLine;
using pptx_test::Attr;
using pptx_test::ChildNames;
using pptx_test::ParsedXml;
using xlsx_test::TestWorkbook;

// Gives a test one fresh sheet in a new workbook. `sheet` is initialised from `book`, so `book`
// has to stay declared first. Xml() prints the sheet's live document and parses it anew on each
// call, so a result taken before a change to the sheet does not show that change.
struct SheetFixture {
  TestWorkbook book{0};
  std::shared_ptr<ISheetWriter> sheet = book.workbook->NewSheet();
  std::unique_ptr<ParsedXml> Xml() const {
    auto part = std::static_pointer_cast<CXlsxWorksheet>(sheet)->GetPart();
    return std::make_unique<ParsedXml>(vantrel::testing::PrintToString(part->GetDocument()->GetNode()));
  }
};

TEST(XlsxWorksheet, BeginLaysDownTheSkeleton) {
  SheetFixture f;
  f.sheet->Begin(0, 0);
  auto xml = f.Xml();
  // The whole child list is compared, so this checks the element order as well as their presence;
  // the spreadsheet schema fixes that order.
  EXPECT_EQ(ChildNames(xml->First("worksheet")),
            (std::vector<std::string>{"sheetViews", "sheetFormatPr", "sheetData", "pageMargins", "pageSetup"}));
  EXPECT_EQ(PrintToLine(xml->First("worksheet/sheetViews")),
            "<sheetViews><sheetView workbookViewId=\"0\" tabSelected=\"1\"/></sheetViews>");
  EXPECT_EQ(Attr(xml->First("worksheet/sheetFormatPr"), "defaultRowHeight"), "13.500000");
  EXPECT_EQ(PrintToLine(xml->First("worksheet/pageMargins")),
            "<pageMargins left=\"0.700000\" right=\"0.700000\" top=\"0.750000\" bottom=\"0.750000\" "
            "header=\"0.300000\" footer=\"0.300000\"/>");
  EXPECT_EQ(PrintToLine(xml->First("worksheet/pageSetup")), "<pageSetup paperSize=\"9\" orientation=\"portrait\"/>");
  // Only the first sheet is the selected tab.
  auto second = f.book.workbook->NewSheet();
  second->Begin(0, 0);
  auto part = std::static_pointer_cast<CXlsxWorksheet>(second)->GetPart();
  EXPECT_EQ(PrintToLine(ParsedXml(vantrel::testing::PrintToString(part->GetDocument()->GetNode()))
                     .First("worksheet/sheetViews")),
            "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>");
}

TEST(XlsxWorksheet, ColumnsMergesAndRows) {
  SheetFixture f;
  f.sheet->Begin(1, 1);
  // Column indexes count from 0 here but from 1 in the output, and the width comes out divided by
  // five: 50 gives 10 and 42.15 gives 8.43.
  f.sheet->SetColumnWidth(0, 50);
  f.sheet->SetColumnWidth(1, 42.15);
  // The arguments are first row, first column, last row and last column, counted from 1. The
  // second call goes past column Z: 28 is 26 + 2, so AB, and 30 is AD.
  f.sheet->Merge(1, 1, 2, 3);
  f.sheet->Merge(3, 28, 4, 30);
  // Row 0 has no cell name, so the first corner prints as nothing and the range is still kept, as
  // ":B2".
  f.sheet->Merge(0, 1, 2, 2);
  auto row = f.sheet->OpenRow(0)->CreateRow();
  // Row index and cell position count from 0, so they print as r="1" and A1, while the spans are
  // written as given.
  row->SetIndex(0);
  row->SetSpans(1, 5);
  row->SetHeight(15);
  row->CreateCell()->SetPosition(0, 0);
  f.sheet->EndRows();
  auto xml = f.Xml();
  EXPECT_EQ(ChildNames(xml->First("worksheet")),
            (std::vector<std::string>{"sheetViews", "sheetFormatPr", "cols", "sheetData", "mergeCells", "pageMargins",
                                      "pageSetup"}));
  EXPECT_EQ(PrintToLine(xml->First("worksheet/cols")),
            "<cols><col min=\"1\" max=\"1\" width=\"10.000000\" bestFit=\"1\" customWidth=\"1\"/>"
            "<col min=\"2\" max=\"2\" width=\"8.430000\" bestFit=\"1\" customWidth=\"1\"/></cols>");
  std::vector<std::string> refs;
  for (const XmlNodeRecord* cell : xml->All("worksheet/mergeCells/mergeCell")) refs.push_back(Attr(cell, "ref"));
  EXPECT_EQ(refs, (std::vector<std::string>{"A1:C2", "AB3:AD4", ":B2"}));
  EXPECT_EQ(PrintToLine(xml->First("worksheet/sheetData")),
            "<sheetData><row r=\"1\" spans=\"1:5\" customHeight=\"1\" ht=\"15.000000\">"
            "<c t=\"inlineStr\" r=\"A1\"/></row></sheetData>");
  // Dropping the widths must take out the whole cols element and leave the merged ranges alone.
  f.sheet->UseDefaultColumnWidths();
  f.sheet->Finish();
  EXPECT_FALSE(f.Xml()->First("worksheet/cols"));
  EXPECT_TRUE(f.Xml()->First("worksheet/mergeCells"));
}

TEST(XlsxWorksheet, EmptyMergedCellsAndColumnsAreLeftOut) {
  // One thread: the sheet is on disk when its page ends.
  setenv("VANTREL_THREADS", "1", 1);
  TestWorkbook book(0);
  auto sheet = book.workbook->NewSheet();
  // No width and no merge is set, so the saved part must have neither a cols nor a mergeCells
  // element; the schema does not allow either one to be empty.
  sheet->Begin(1, 1);
  sheet->Finish();
  book.workbook->EndPage();
  ParsedXml saved(book.Part("xl/worksheets/sheet1.xml"));
  EXPECT_EQ(ChildNames(saved.First("worksheet")),
            (std::vector<std::string>{"sheetViews", "sheetFormatPr", "sheetData", "pageMargins", "pageSetup"}));
  // The checks above are EXPECTs, which do not return on failure, so this line is still reached
  // and later tests in the process do not inherit the setting.
  unsetenv("VANTREL_THREADS");
}

}  // namespace
