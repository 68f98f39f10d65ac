// DrawingML tables: grid, rows, cells and cell properties.

#include <gtest/gtest.h>

#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/table.h"
#include "writers/pptx/dml/text_body.h"

namespace {

using namespace vantrel::testing;

// Builds tables and their parts through the wrappers and compares attributes, child names or the
// printed XML. Adding a column or a row also files it at its level: columns go into one a:tblGrid,
// rows directly under the table. Signed widths and heights must lie in the DrawingML coordinate
// range; a value outside it costs the attribute but not the element. Cell properties keep call
// order, and a border added again replaces the earlier one.
TEST(Table, GridColumnsInCallOrderWithCoordinateWidths) {
  ElementFixture f("a:tbl");
  dml::CTable table(&f.document, f.root.GetNode());
  table.AddTblPr()->SetTableStyleId("{A}");
  table.AddGridCol(100);
  // One above the largest coordinate: the column remains in the grid, so the column count is
  // right, but has no w. The next value is the smallest one allowed.
  table.AddGridCol(27273042316901);
  table.AddGridCol(-27273042329600);
  table.AddTr(0);
  EXPECT_EQ(ChildNames(table), "a:tblPr a:tblGrid a:tr");
  EXPECT_EQ(Printed(CXmlNode(&f.document, Child(table, "a:tblGrid"))),
            "<a:tblGrid>\n\t<a:gridCol w=\"100\"/>\n\t<a:gridCol/>\n"
            "\t<a:gridCol w=\"-27273042329600\"/>\n</a:tblGrid>\n");
}

TEST(Table, RowHeights) {
  CXmlDocument document;
  struct Case {
    // The casts in the rows pick the overload of SetH. The unsigned one writes 27273042316901 in
    // full, while the signed one refuses that number and accepts -1.
    void (*set)(dml::CTableRow&);
    const char* attributes;
  } cases[] = {
      {[](dml::CTableRow& r) { r.SetH(uint64_t{0}); }, "h=\"0\""},
      {[](dml::CTableRow& r) { r.SetH(uint64_t{27273042316901}); }, "h=\"27273042316901\""},
      {[](dml::CTableRow& r) { r.SetH(int64_t{27273042316901}); }, ""},
      {[](dml::CTableRow& r) { r.SetH(int64_t{-1}); }, "h=\"-1\""},
  };
  for (const Case& c : cases) {
    // Rows can be made from the document alone, without a parent node. A new one per case keeps
    // heights from carrying over.
    dml::CTableRow row(&document);
    c.set(row);
    EXPECT_EQ(Attributes(row), c.attributes);
  }
  dml::CTableRow created(&document, int64_t{370840});
  EXPECT_EQ(Attributes(created), "h=\"370840\"");
  dml::CTableCol column(&document, int64_t{-5});
  EXPECT_EQ(Printed(column), "<a:gridCol w=\"-5\"/>\n");
}

TEST(Table, StyleIdReplaced) {
  ElementFixture f("a:tblPr");
  dml::CTableProperties properties(&f.document, f.root.GetNode());
  properties.SetTableStyleId("{1}");
  // The id is element text, not an attribute; a second call must replace that text instead of
  // adding another a:tableStyleId.
  properties.SetTableStyleId("{2D5ABB26-0587-4C30-8999-92F81FD0307C}");
  EXPECT_EQ(Printed(properties),
            "<a:tblPr>\n\t<a:tableStyleId>{2D5ABB26-0587-4C30-8999-92F81FD0307C}</a:tableStyleId>\n"
            "</a:tblPr>\n");
}

TEST(TableCell, PropertiesBordersAndFill) {
  ElementFixture f("a:tc");
  dml::CTableCell cell(&f.document, f.root.GetNode());
  // Looking for properties in an empty cell gives null and must not add a:tcPr.
  EXPECT_EQ(cell.FindTcPr(), nullptr);
  EXPECT_EQ(ChildNames(cell), "");
  cell.SetGridSpan(2);
  cell.SetHMerge(true);
  cell.AddTxBody()->AddBodyPr();
  auto properties = cell.AddTcPr();
  properties->SetMarL(91440);
  properties->SetMarR(0);
  properties->SetAnchor(dml::TextAnchoringType::kCtr);
  properties->SetVert(dml::TextVerticalType::kVert270);
  properties->AddLnL()->SetW(12700);
  // Replaces the left border that had a width, so a:lnL ends up without attributes. As no other
  // border exists yet, it still comes first.
  properties->AddLnL();
  properties->AddLnR();
  properties->AddLnT();
  properties->AddLnB();
  properties->AddSolidFill()->AddSrgbClr(255, 255, 0);
  EXPECT_EQ(ChildNames(cell), "a:txBody a:tcPr");
  EXPECT_EQ(Attributes(cell), "gridSpan=\"2\" hMerge=\"1\"");
  EXPECT_EQ(Attributes(properties), "marL=\"91440\" marR=\"0\" anchor=\"ctr\" vert=\"vert270\"");
  EXPECT_EQ(ChildNames(properties), "a:lnL a:lnR a:lnT a:lnB a:solidFill");
  EXPECT_EQ(Attributes(Child(*properties, "a:lnL")), "");
  EXPECT_NE(cell.FindTxBody(), nullptr);
}

}  // namespace
