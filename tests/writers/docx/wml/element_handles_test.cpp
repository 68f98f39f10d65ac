// What the element classes hand out: ids of list definitions and
// instances, the paragraph's current run, kept font and style lists, get
// operations that create nothing, set-all operations, handles without a
// node that write nothing, and the DrawingML classes the drawing holders
// hand out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/writers/docx/xml_test_text.h"
#include "writers/docx/wml/abstract_num.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/document.h"
#include "writers/docx/wml/drawing.h"
#include "writers/docx/wml/font.h"
#include "writers/docx/wml/fonts.h"
#include "writers/docx/wml/hyperlink.h"
#include "writers/docx/wml/lvl.h"
#include "writers/docx/wml/num.h"
#include "writers/docx/wml/numbering.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/section_properties.h"
#include "writers/docx/wml/style.h"
#include "writers/docx/wml/styles.h"
#include "writers/docx/wml/table.h"
#include "writers/docx/wml/table_cell.h"
#include "writers/docx/wml/table_cell_properties.h"
#include "writers/docx/wml/table_row.h"
#include "writers/docx/wml/txbx_content.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/wp_drawing.h"

namespace {

using vantrel::testing::ChildNames;
using vantrel::testing::PrintedXml;
using Names = std::vector<std::string>;

TEST(ElementHandles, ListDefinitionsAndInstancesAreNumberedAndOrdered) {
  CXmlDocument doc;
  wml::CNumbering numbering(&doc);
  std::vector<int32_t> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(numbering.AddAbstractNum()->GetId());
  auto first = numbering.AddNum();
  auto second = numbering.AddNum();
  // Added after the instances, to show that a definition is still inserted ahead of every w:num,
  // as the schema's order requires.
  auto late = numbering.AddAbstractNum();
  // Definitions count from 0 and instances from 1, each with its own counter: the fourth
  // definition is 3 although two instances were added before it.
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(first->GetId(), 1);
  EXPECT_EQ(second->GetId(), 2);
  EXPECT_EQ(late->GetId(), 3);
  EXPECT_EQ(ChildNames(numbering), (Names{"w:abstractNum", "w:abstractNum", "w:abstractNum",
                                          "w:abstractNum", "w:num", "w:num"}));
  EXPECT_EQ(late->GetAttribute("w:abstractNumId"), "3");
  EXPECT_EQ(second->GetAttribute("w:numId"), "2");

  late->AddLvl(1);
  late->AddMultiLevelType(1);
  // Replaces the type set by the call before, leaving one element with the value for 0. It also
  // moves ahead of the level that was added first.
  late->AddMultiLevelType(0);
  // The argument is the level's number as written, not its position: this is the second level
  // added but has w:ilvl 2.
  auto level = late->AddLvl(2);
  EXPECT_EQ(ChildNames(*late), (Names{"w:multiLevelType", "w:lvl", "w:lvl"}));
  EXPECT_EQ(level->GetAttribute("w:ilvl"), "2");
  // FindChild returns a bare node, which has to be wrapped before its attributes can be read.
  EXPECT_EQ(CXmlNode(&doc, late->FindChild("w:multiLevelType")).GetAttribute("w:val"),
            "hybridMultilevel");
  level->AddLvlText(std::wstring(L"(%1)"));
  level->AddLvlText(std::wstring(L"\u2022"));
  EXPECT_EQ(level->GetChildren("w:lvlText").size(), 1u);
  // The bullet U+2022 has replaced "(%1)" and is stored as the three UTF-8 bytes E2 80 A2.
  EXPECT_EQ(CXmlNode(&doc, level->FindChild("w:lvlText")).GetAttribute("w:val"), "\xE2\x80\xA2");
}

TEST(ElementHandles, TheParagraphKeepsTheRunItAddedLast) {
  CXmlDocument doc;
  wml::CDocument root(&doc);
  auto body = root.AddBody();
  auto p = body->AddParagraph();
  EXPECT_EQ(p->GetCurrentRun(), nullptr);
  p->AddRun();
  auto second = p->AddRun();
  // Nodes are compared, since two wrappers may be different objects for one element.
  EXPECT_EQ(p->GetCurrentRun()->GetNode(), second->GetNode());
  // A wrapper made by a get operation has none.
  EXPECT_EQ(body->GetParagraphs().front()->GetCurrentRun(), nullptr);
  // A failed add empties it.
  wml::CParagraph empty;
  empty.AddRun();
  EXPECT_EQ(empty.GetCurrentRun(), nullptr);
}

TEST(ElementHandles, KeptListsOfFontsAndStyles) {
  CXmlDocument doc;
  wml::CFonts fonts(&doc);
  fonts.AddFont(L"Times New Roman");
  // The same name gives a second entry: nothing is merged, so a caller who wants one entry per
  // font has to check first.
  fonts.AddFont(L"Times New Roman");
  auto unnamed = fonts.AddFont(L"");
  ASSERT_EQ(fonts.GetFonts().size(), 3u);
  // The kept list holds the very object that AddFont returned, not a new wrapper for its node.
  EXPECT_EQ(fonts.GetFonts()[2], unnamed);
  EXPECT_EQ(unnamed->GetAttribute("w:name"), "");
  EXPECT_EQ(fonts.GetChildren("w:font").size(), 3u);
  // An empty list leaves the w:font elements in the tree, unlike SetParagraphs or SetRuns below,
  // which remove theirs.
  fonts.SetFonts({});
  EXPECT_EQ(fonts.GetChildren("w:font").size(), 3u);

  wml::CStyles styles(&doc);
  EXPECT_EQ(styles.AddStyle(2)->GetAttribute("w:type"), "paragraph");
  // A number without a type name still adds a style; only its w:type reads as empty.
  EXPECT_EQ(styles.AddStyle(4)->GetAttribute("w:type"), "");
  EXPECT_EQ(ChildNames(styles), (Names{"w:style", "w:style"}));
}

TEST(ElementHandles, GetOperationsCreateNothingAndSetAllReplaces) {
  CXmlDocument doc;
  wml::CParagraphProperties pPr(&doc);
  EXPECT_EQ(pPr.GetInd(), nullptr);
  EXPECT_EQ(pPr.GetTopBorder(), nullptr);
  auto left = pPr.AddLeftBorder();
  pPr.AddLeftBorder();
  // The left border has created w:pBdr by now, so this asks for a missing side inside a container
  // that exists.
  EXPECT_EQ(pPr.GetTopBorder(), nullptr);
  ASSERT_NE(pPr.GetLeftBorder(), nullptr);
  EXPECT_EQ(PrintedXml(pPr.GetNode()),
            "<w:pPr>\n\t<w:pBdr>\n\t\t<w:left/>\n\t</w:pBdr>\n</w:pPr>\n");

  wml::CSectionProperties sectPr(&doc);
  // Asking for a border must not create the container for borders either, hence the check that
  // there are no children.
  EXPECT_EQ(sectPr.GetBottomBorder(), nullptr);
  EXPECT_TRUE(ChildNames(sectPr).empty());
  // The first call makes w:cols and the later ones add to it. Spacing is the first argument and
  // width the second, giving widths 2000, 2001 and 2002.
  for (int i = 0; i < 3; ++i) sectPr.AddCol(720, 2000 + i);
  EXPECT_EQ(sectPr.GetChildren("w:cols").size(), 1u);
  EXPECT_EQ(PrintedXml(sectPr.FindChild("w:cols")),
            "<w:cols>\n\t<w:col w:space=\"720\" w:w=\"2000\"/>\n\t<w:col w:space=\"720\" "
            "w:w=\"2001\"/>\n\t<w:col w:space=\"720\" w:w=\"2002\"/>\n</w:cols>\n");

  wml::CTableCell cell(&doc);
  auto tcPr = cell.AddTcPr();
  cell.AddParagraph();
  cell.AddTable();
  cell.AddParagraph();
  // Only paragraphs are counted; the table between them is passed over.
  EXPECT_EQ(cell.GetParagraphs().size(), 2u);
  // Clearing removes the paragraphs alone: the cell's properties and its table stay where they
  // were.
  cell.SetParagraphs({});
  EXPECT_EQ(ChildNames(cell), (Names{"w:tcPr", "w:tbl"}));
  EXPECT_EQ(tcPr->GetBottomBorder(), nullptr);
  EXPECT_EQ(tcPr->FindChild("w:tcBorders"), nullptr);

  wml::CTable table(&doc);
  for (int i = 0; i < 3; ++i) table.AddRow()->SetRsidR(0xAB12 + i);
  auto rows = table.GetRows();
  ASSERT_EQ(rows.size(), 3u);
  // The value is printed as eight upper-case hex digits, so 0xAB12 + 2 becomes 0000AB14.
  EXPECT_EQ(rows[2]->GetAttribute("w:rsidR"), "0000AB14");
  // The list passed in decides both content and order: the third row comes first, then the first,
  // and the second is gone. Its rows come from this same table, so their nodes have to outlast the
  // clearing.
  table.SetRows({rows[2], rows[0]});
  rows = table.GetRows();
  EXPECT_EQ(rows[0]->GetAttribute("w:rsidR"), "0000AB14");
  EXPECT_EQ(rows.size(), 2u);
  rows[0]->AddCell();
  rows[0]->AddTrPr();
  // The row keeps its properties when its cells are cleared, the same rule as for the table cell.
  rows[0]->SetCells({});
  EXPECT_EQ(ChildNames(*rows[0]), (Names{"w:trPr"}));

  wml::CTxbxContent box(&doc);
  box.AddParagraph();
  box.AddTable();
  box.SetParagraphs({});
  EXPECT_EQ(ChildNames(box), (Names{"w:tbl"}));

  wml::CHyperlink link(&doc, CXmlNode::NewElement(&doc, "w:hyperlink").GetNode());
  link.AddRun();
  // The number is written with the prefix of a relationship id, so 7 becomes "rId7".
  link.SetId(7);
  link.SetAnchor(L"_bookmark2");
  // A third spelling of true: this attribute is written as "on".
  link.SetHistory(true);
  EXPECT_EQ(link.GetRuns().size(), 1u);
  link.SetRuns({});
  EXPECT_TRUE(link.GetRuns().empty());
  EXPECT_EQ(PrintedXml(link.GetNode()),
            "<w:hyperlink r:id=\"rId7\" w:anchor=\"_bookmark2\" w:history=\"on\"/>\n");
}

TEST(ElementHandles, AHandleWithoutNodeWritesNothing) {
  wml::CDocument document;
  EXPECT_EQ(document.AddBody(), nullptr);
  wml::CBody body;
  EXPECT_EQ(body.AddParagraph(), nullptr);
  EXPECT_TRUE(body.GetParagraphs().empty());
  // A null entry in the list must be passed over as well, not dereferenced.
  body.SetParagraphs({nullptr});
  wml::CParagraphProperties pPr;
  pPr.AddJc(1);
  pPr.SetSpacingBefore(1);
  pPr.AddTab(0, 0, 0);
  EXPECT_EQ(pPr.AddLeftBorder(), nullptr);
  wml::CRun run;
  run.AddText(L"x", true);
  run.AddBreak(0, 0);
  wml::CSectionProperties sectPr;
  sectPr.AddCol(1, 2);
  // With no node to read, the getter falls back to 1.
  EXPECT_EQ(sectPr.GetTextDirection(), 1u);
  wml::CTableCellProperties tcPr;
  EXPECT_EQ(tcPr.AddTopBorder(), nullptr);
  tcPr.SetTopBorder(nullptr);
  // Both arguments are null because passing a document would create an element.
  wml::CNumbering numbering(nullptr, nullptr);
  EXPECT_EQ(numbering.AddAbstractNum(), nullptr);
  EXPECT_EQ(numbering.AddNum(), nullptr);
  wml::CFonts fonts(nullptr, nullptr);
  EXPECT_EQ(fonts.AddFont(L"x"), nullptr);
  EXPECT_TRUE(fonts.GetFonts().empty());
  // Setting an empty element changes nothing.
  CXmlDocument doc;
  wml::CTable table(&doc);
  // The reverse case: the table has a node, and the element handed to it is null.
  table.SetTblPr(nullptr);
  table.AppendRow(nullptr);
  EXPECT_TRUE(ChildNames(table).empty());
}

// The drawing classes of the DrawingML model the Word model hands out.
TEST(ElementHandles, DrawingHoldersHandOutTheDrawingModelsClasses) {
  CXmlDocument doc;
  wml::CRun run(&doc);
  auto drawing = run.AddDrawing();
  drawing->AddAnchor();
  auto inline_ = drawing->AddInline();
  // Replaces the first anchor and leaves the inline alone, as each kind is unique only among its
  // own.
  drawing->AddAnchor();
  EXPECT_EQ(drawing->GetChildren("wp:anchor").size(), 1u);
  EXPECT_EQ(drawing->GetInline()->GetNode(), inline_->GetNode());
  auto alternate = run.AddAlternateContent();
  // Run properties go first even when added last, ahead of the drawing and the alternate content.
  run.AddRPr();
  EXPECT_EQ(ChildNames(run),
            (std::vector<std::string>{"w:rPr", "w:drawing", "mc:AlternateContent"}));
  EXPECT_EQ(alternate->GetName(), "mc:AlternateContent");
  // a:alpha is written only within 0 to 100000.
  dml::CSRgbColor color(&doc, CXmlNode::NewElement(&doc, "a:srgbClr").GetNode(), 1, 2, 3);
  // The upper limit itself is allowed. One above it still returns an element, but without a value.
  EXPECT_EQ(color.AddAlpha(100000)->GetAttribute("val"), "100000");
  EXPECT_EQ(color.AddAlpha(100001)->GetAttribute("val"), "");
}


}  // namespace
