// The SpreadsheetML element model: value kinds, enumeration tables, the
// roots, the child operations of worksheets and rich text, and the style
// sheet's skeleton and entries, checked on their printed XML.

#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <memory>
#include <string>

#include "tests/writers/ooxml/xml_test_util.h"
#include "writers/ooxml/xml_document.h"
#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/sml/enumerations.h"
#include "writers/xlsx/sml/style_sheet.h"
#include "writers/xlsx/sml/workbook.h"
#include "writers/xlsx/sml/worksheet.h"

namespace {

using vantrel::testing::CheckWellFormed;
using vantrel::testing::PrintToString;

// Builds SpreadsheetML elements on a Doc, calls their setters and adders, and compares the printed
// XML. Flat gives the one-line form used for comparisons, while Printed feeds the well-formedness
// check. Children and attributes mostly print in the order of the calls, so moving a call in a
// test usually changes its expected text. Wrappers refer to nodes of the Doc's document, which is
// why that is declared first and destroyed last.
std::string Printed(const CXmlNode& node) { return PrintToString(node.GetNode()); }

// The printed element on one line.
std::string Flat(const CXmlNode& node) { return vantrel::testing::PrintToLine(node.GetNode()); }

struct Doc {
  CXmlDocument document;
  // A free-standing parent to hang children on.
  CXmlNode Element(std::string_view name) { return CXmlNode::NewElement(&document, name); }
};

// A number without a name in its table writes the attribute with an empty value; it is neither
// dropped nor left at its former value. The cell shows this: 6 turns t="inlineStr" into t="".
TEST(SmlElements, EnumerationsPastTheirTablesWriteEmptyValues) {
  Doc d;
  sml::CCell cell(&d.document);
  cell.SetT(sml::kCellTypeInlineString);
  EXPECT_EQ(Flat(cell), "<c t=\"inlineStr\"/>");
  cell.SetT(6);
  EXPECT_EQ(Flat(cell), "<c t=\"\"/>");
  sml::CPageSetup setup(&d.document);
  setup.SetOrientation(3);
  EXPECT_EQ(Flat(setup), "<pageSetup orientation=\"\"/>");
  // The wide name is written as UTF-8, so U+00E9 becomes the bytes C3 A9, and the last argument,
  // 2, becomes the relationship id rId2.
  sml::CSheet sheet(&d.document, L"S\u00e9", 1, 2);
  sheet.SetState(3);
  EXPECT_EQ(Flat(sheet), "<sheet name=\"S\xc3\xa9\" sheetId=\"1\" r:id=\"rId2\" state=\"\"/>");
  sml::CRPrElt run(&d.document);
  run.SetU(5);
  EXPECT_EQ(Flat(run), "<rPr><u val=\"\"/></rPr>");
  sml::CCellAlignment alignment(&d.document);
  alignment.SetHorizontal(8);
  alignment.SetVertical(sml::kVerticalTop);
  EXPECT_EQ(Flat(alignment), "<alignment horizontal=\"\" vertical=\"top\"/>");
  // The side wrapper takes its element name from the node it is given, so the test makes a "left"
  // element first.
  sml::CBorderPr side(&d.document, d.Element("left").GetNode());
  side.SetStyle(2);
  EXPECT_EQ(Flat(side), "<left style=\"\"/>");
}

TEST(SmlElements, RootsDeclareTheTwoNamespacesAndNothingElse) {
  Doc d;
  // Copying into the base CXmlNode keeps the node pointer, and the nodes belong to the document,
  // so the roots remain usable after the temporary workbook and worksheet are gone.
  for (const CXmlNode& root : {CXmlNode(sml::CWorkbook(&d.document)), CXmlNode(sml::CWorksheet(&d.document))}) {
    const std::string name(root.GetName());
    EXPECT_EQ(Flat(root), "<" + name +
                              " xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
                              " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>");
  }
}

TEST(SmlElements, WorksheetChildrenFollowTheCalls) {
  Doc d;
  sml::CWorksheet sheet(&d.document);
  // Without a sheetView there is nothing to carry the flag, so the call leaves the sheet empty.
  // The same call after AddSheetView writes tabSelected.
  sheet.SetTabSelected(true);
  EXPECT_FALSE(sheet.HasChildren());
  sheet.AddSheetView(0);
  sheet.SetTabSelected(true);
  sheet.GetOrAddSheetFormatPr(13.5);
  // The second call finds the existing sheetFormatPr and overwrites its height: one element
  // remains, with 15 instead of 13.5.
  sheet.GetOrAddSheetFormatPr(15);
  // No cols element exists yet, and the expected text shows no col. The empty cols at its end
  // comes from the later AddCols.
  sheet.AddCol(1, 2)->SetWidth(8.43);
  EXPECT_FALSE(sheet.HasMergeCell());
  sheet.AddMergeCells();
  // An empty mergeCells container does not count as having a merge; a mergeCell inside it is
  // needed.
  EXPECT_FALSE(sheet.HasMergeCell());
  sheet.AddMergeCell("A1:C2");
  EXPECT_TRUE(sheet.HasMergeCell());
  // The first row brings its sheetData with it, and the second row joins the same one.
  sheet.AddRow()->SetHt(15);
  sheet.AddRow()->SetR(2);
  sheet.SetDrawing(2);
  sheet.AddCols();
  // The first "><" is the end of the root's start tag, so the comparison begins at the first child
  // and skips the namespaces.
  EXPECT_EQ(Flat(sheet).substr(Flat(sheet).find("><") + 1),
            "<sheetViews><sheetView workbookViewId=\"0\" tabSelected=\"1\"/></sheetViews>"
            "<sheetFormatPr defaultRowHeight=\"15.000000\"/>"
            "<mergeCells><mergeCell ref=\"A1:C2\"/></mergeCells>"
            "<sheetData><row ht=\"15.000000\"/><row r=\"2\"/></sheetData>"
            "<drawing r:id=\"rId2\"/><cols/></worksheet>");
  sheet.RemoveMergeCells();
  sheet.RemoveCols();
  EXPECT_FALSE(sheet.HasMergeCell());
  EXPECT_EQ(Flat(sheet).find("cols"), std::string::npos);
}

TEST(SmlElements, CellsRunsAndRunPropertiesReadBackWhatTheyWrite) {
  Doc d;
  sml::CCell cell(&d.document);
  cell.SetV(L"1");
  cell.SetV(L"2.5");
  EXPECT_EQ(Flat(cell), "<c><v>2.5</v></c>");

  // The rich text is a temporary that ends with this statement; the run goes on working because
  // its node lives in the document.
  auto run = sml::CRst(&d.document).AddR();
  run->SetT(L" a ", false);
  EXPECT_EQ(Flat(*run), "<r><t> a </t></r>");
  run->SetT(L" a ", true);
  EXPECT_EQ(Flat(*run), "<r><t xml:space=\"preserve\"> a </t></r>");

  sml::CRPrElt properties(&d.document);
  // With no child elements to read, the getters give defaults: Arial, no underline, size 0 and not
  // bold.
  EXPECT_EQ(properties.GetRFont(), L"Arial");
  EXPECT_EQ(properties.GetU(), sml::kUnderlineNone);
  EXPECT_EQ(properties.GetSz(), 0.0f);
  EXPECT_FALSE(properties.GetB());
  properties.SetB(true);
  properties.SetSz(10.5);
  // Setting bold again updates the existing b, which keeps its place after sz.
  properties.SetB(true);
  // An empty font name is stored as such and reads back empty. The Arial default applies when
  // rFont is absent, not when its value is empty.
  properties.SetRFont(L"");
  properties.SetU(sml::kUnderlineSingle);
  properties.AddColor()->SetRgb(0xFF, 0x12, 0xAB, 0x00);
  EXPECT_EQ(Flat(properties),
            "<rPr><sz val=\"10.500000\"/><b val=\"1\"/><rFont val=\"\"/><u val=\"single\"/>"
            "<color rgb=\"FF12AB00\"/></rPr>");
  EXPECT_TRUE(properties.GetB());
  EXPECT_EQ(properties.GetSz(), 10.5f);
  EXPECT_EQ(properties.GetRFont(), L"");
  EXPECT_EQ(properties.GetU(), sml::kUnderlineSingle);
  EXPECT_EQ(properties.FindColor()->GetRgb(), "FF12AB00");
}

// The skeleton's borders already hold one blank border, while fonts, fills and cellXfs start
// empty. The first border added therefore has index 1, but the first font or fill has index 0.
TEST(SmlElements, AStyleSheetStartsWithItsTenItemSkeleton) {
  Doc d;
  sml::CStyleSheet sheet(&d.document);
  EXPECT_EQ(Flat(sheet),
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts/><fonts/>"
            "<fills/><borders><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
            "<cellStyleXfs/><cellXfs/><cellStyles/><dxfs/><tableStyles count=\"0\" "
            "defaultTableStyle=\"TableStyleMedium2\" defaultPivotStyle=\"PivotStyleMedium9\"/></styleSheet>");
  EXPECT_EQ(CheckWellFormed(Printed(sheet)).exitCode, 0);
}

TEST(SmlElements, StyleSheetEntries) {
  Doc d;
  sml::CStyleSheet sheet(&d.document);
  // A family or charset of -1 is left out, as is an empty name, but an empty scheme is still
  // written as val="".
  sheet.AddFont(L"Calibri", 11, "", -1, -1);
  sheet.AddFont(L"", 9, "minor", 2, 134);
  sheet.AddSolidFill("solid", 0xFF008000u);
  sheet.AddPatternFill("none");
  auto font = sheet.AddFont(L"Arial");
  font->SetColor("", "FF000000");
  // With both arguments empty the font still gets a color element, without attributes.
  sheet.AddFont(L"")->SetColor("", "");
  auto border = sheet.AddBorder();
  border->AddLeft()->SetStyle(sml::kBorderThick);
  border->AddTop();
  // Adding the left side again replaces it: the thick one goes and a blank one is appended after
  // top, as the expected border shows.
  border->AddLeft();
  const std::string text = Flat(sheet);
  EXPECT_NE(text.find("<fonts><font><name val=\"Calibri\"/><sz val=\"11\"/><scheme val=\"\"/></font>"
                      "<font><sz val=\"9\"/><scheme val=\"minor\"/><family val=\"2\"/><charset val=\"134\"/></font>"
                      "<font><name val=\"Arial\"/><color rgb=\"FF000000\"/></font><font><color/></font></fonts>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<fills><fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF008000\"/>"
                      "<bgColor indexed=\"64\"/></patternFill></fill><fill><patternFill patternType=\"none\"/></fill>"
                      "</fills>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<border><top/><left/></border></borders>"), std::string::npos) << text;

  // Adders whose container is gone add nothing.
  sheet.RemoveChildren("fonts");
  sheet.RemoveChildren("cellStyles");
  // A missing container is not recreated: AddFont gives null, and the cell style is dropped
  // without a sign to the caller.
  EXPECT_EQ(sheet.AddFont(L"Arial"), nullptr);
  sheet.AddCellStyle(L"Normal", 0, 0);
  EXPECT_EQ(Flat(sheet).find("Normal"), std::string::npos);
}

}  // namespace
