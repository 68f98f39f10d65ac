// Children take their places in their parent's ECMA-376 sequence whatever
// the order of the calls, repeated children keep the order of the calls,
// and a unique child set again replaces the earlier one.

#include "writers/docx/wml/schema_order.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/wml_order_checker.h"
#include "tests/writers/docx/xml_test_text.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/border.h"
#include "writers/docx/wml/document.h"
#include "writers/docx/wml/lvl.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/docx/wml/section_properties.h"
#include "writers/docx/wml/style.h"
#include "writers/docx/wml/table.h"
#include "writers/docx/wml/table_cell.h"
#include "writers/docx/wml/table_cell_properties.h"
#include "writers/docx/wml/table_properties.h"
#include "writers/docx/wml/table_row.h"

namespace {

using vantrel::testing::AttributeNames;
using vantrel::testing::CheckWmlOrder;
using vantrel::testing::ChildNames;
using vantrel::testing::PrintedXml;
using Names = std::vector<std::string>;

// Builds elements through calls made in a scrambled order, then compares the child names with the
// expected sequence and passes the printed text to the order checker. Table-driven cases cover
// plain placement; the later tests cover ties between repeated children, replacement of unique
// ones, ready-made elements and the sort keys themselves. The last test feeds the checker good and
// bad fragments, because an empty result from it proves something only if it does report misplaced
// children.
struct OrderCase {
  const char* what;
  // The builder hands back a base-class pointer, so one table can hold cases for unrelated element
  // classes. The document passed in must outlive the returned element.
  std::function<std::shared_ptr<CXmlNode>(CXmlDocument&)> build;
  Names children;
};

TEST(SchemaOrder, ChildrenTakeTheirPlacesWhateverTheCallOrder) {
  const OrderCase cases[] = {
      {"paragraph properties: spacing set after the justification",
       [](CXmlDocument& d) {
         auto p = std::make_shared<wml::CParagraphProperties>(&d);
         p->AddJc(0);
         // Setting an attribute creates the w:spacing element that carries it, and that element
         // has to land before the w:jc already present.
         p->SetSpacingBefore(120);
         p->AddRPr();
         p->AddBidi(true);
         p->AddInd();
         p->AddWidowControl(false);
         p->AddSectPr();
         p->AddPStyle("a");
         return p;
       },
       {"w:pStyle", "w:widowControl", "w:bidi", "w:spacing", "w:ind", "w:jc", "w:rPr", "w:sectPr"}},
      {"section properties: the type set last",
       [](CXmlDocument& d) {
         auto s = std::make_shared<wml::CSectionProperties>(&d);
         // These three setters write attributes, yet each brings its own child element into being:
         // w:cols, w:pgMar and w:pgSz, here in the reverse of the expected order.
         s->SetColsSpace(0);
         s->SetPgMarTop(1440);
         s->SetPgSzW(11906);
         s->AddTextDirection(4);
         s->AddType(3);
         return s;
       },
       {"w:type", "w:pgSz", "w:pgMar", "w:cols", "w:textDirection"}},
      {"row: its properties set after the cells",
       [](CXmlDocument& d) {
         auto r = std::make_shared<wml::CTableRow>(&d);
         r->AddCell();
         r->AddCell();
         r->AddTrPr();
         // Added last of all, the exceptions still go in front of w:trPr, and the two cells keep
         // their places behind both.
         r->AddTblPrEx();
         return r;
       },
       {"w:tblPrEx", "w:trPr", "w:tc", "w:tc"}},
      {"table: rows, grid and properties in reverse",
       [](CXmlDocument& d) {
         auto t = std::make_shared<wml::CTable>(&d);
         t->AddRow();
         t->AddTblGrid();
         t->AddTblPr();
         // Added after everything else, the bookmark still goes in front of w:tblPr. The checker
         // also accepts a bookmark between two rows, as its own test shows.
         t->AddBookmarkStart();
         return t;
       },
       {"w:bookmarkStart", "w:tblPr", "w:tblGrid", "w:tr"}},
      {"run: properties set after the content",
       [](CXmlDocument& d) {
         auto r = std::make_shared<wml::CRun>(&d);
         // Text and tab belong to the same choice group and so have equal keys; their call order
         // is the reading order and must survive. Only w:rPr moves, to the front.
         r->AddText(L"a", false);
         r->AddTab();
         r->AddText(L"b", false);
         r->AddRPr();
         return r;
       },
       {"w:rPr", "w:t", "w:tab", "w:t"}},
      {"run properties",
       [](CXmlDocument& d) {
         auto r = std::make_shared<wml::CRunProperties>(&d);
         r->AddSz(24);
         r->AddVertAlign(2);
         r->SetColorVal(true, 0, 0, 0);
         r->SetRFontsAscii(L"Arial");
         r->AddKern(0);
         r->AddBCs(true);
         r->AddNoProof(true);
         return r;
       },
       {"w:rFonts", "w:bCs", "w:noProof", "w:color", "w:kern", "w:sz", "w:vertAlign"}},
      {"cell: properties set after the content",
       [](CXmlDocument& d) {
         auto c = std::make_shared<wml::CTableCell>(&d);
         // Paragraphs and tables inside a cell must not be sorted by name, or the second paragraph
         // would jump ahead of the nested table.
         c->AddParagraph();
         c->AddTable();
         c->AddParagraph();
         c->AddTcPr();
         return c;
       },
       {"w:tcPr", "w:p", "w:tbl", "w:p"}},
      {"cell properties",
       [](CXmlDocument& d) {
         auto c = std::make_shared<wml::CTableCellProperties>(&d);
         c->AddTextDirection(0);
         c->AddShd();
         // A border setter adds its border inside a w:tcBorders holder, so the expected list of
         // direct children names the holder and not w:top.
         c->AddTopBorder();
         c->AddVMerge(1);
         c->AddGridSpan(2);
         c->AddTcW(1, 2880);
         return c;
       },
       {"w:tcW", "w:gridSpan", "w:vMerge", "w:tcBorders", "w:shd", "w:textDirection"}},
      {"table properties",
       [](CXmlDocument& d) {
         auto t = std::make_shared<wml::CTableProperties>(&d);
         t->AddTblLook(0x0660);
         // As with cell borders, the margin sits one level down, and it is the w:tblCellMar holder
         // that takes a place among the table properties.
         t->AddRightCellMargin(1, 0);
         t->AddTblLayout(1);
         t->AddTblInd(1, 0);
         t->SetTblpPrTblpX(1440);
         return t;
       },
       {"w:tblpPr", "w:tblInd", "w:tblLayout", "w:tblCellMar", "w:tblLook"}},
      {"level of a list: justification set first, suffix after the text",
       [](CXmlDocument& d) {
         auto l = std::make_shared<wml::CLvl>(&d, 0);
         l->AddLvlJc(4);
         l->AddRPr();
         l->AddLvlText("%1.");
         l->AddSuff(0);
         l->AddNumFmt("decimal");
         l->AddStart(1);
         return l;
       },
       {"w:start", "w:numFmt", "w:suff", "w:lvlText", "w:lvlJc", "w:rPr"}},
      {"style: properties before the name",
       [](CXmlDocument& d) {
         auto s = std::make_shared<wml::CStyle>(&d, 3);
         s->AddTblPr();
         s->AddRsid(0x5C3953);
         s->AddUiPriority(39);
         s->AddBasedOn("a1");
         s->AddName("Table Grid");
         return s;
       },
       {"w:name", "w:basedOn", "w:uiPriority", "w:rsid", "w:tblPr"}},
  };
  for (const OrderCase& c : cases) {
    // A fresh document for each case keeps the elements of one builder away from the next.
    CXmlDocument doc;
    auto element = c.build(doc);
    // The exact list also catches a missing or doubled child, which correct order alone would not
    // show.
    EXPECT_EQ(ChildNames(*element), c.children) << c.what;
    auto problems = CheckWmlOrder(PrintedXml(element->GetNode()));
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();
  }
}

TEST(SchemaOrder, RepeatedChildrenKeepTheOrderOfTheCalls) {
  CXmlDocument doc;
  wml::CDocument root(&doc);
  auto body = root.AddBody();
  // The section properties are added before any content and must still end up last, so the
  // paragraphs and the table added later have to be inserted in front of them.
  body->AddSectPr();
  auto first = body->AddParagraph();
  body->AddTable();
  auto last = body->AddParagraph();
  first->AddRun()->AddText(L"one", false);
  first->AddBookmarkStart();
  first->AddRun()->AddText(L"two", false);
  first->AddHyperlink();
  // The paragraph properties come after four content children here and must move ahead of them
  // without disturbing the run, bookmark, run, hyperlink order.
  first->AddPPr();
  EXPECT_EQ(ChildNames(*body), (Names{"w:p", "w:tbl", "w:p", "w:sectPr"}));
  EXPECT_EQ(ChildNames(*first), (Names{"w:pPr", "w:r", "w:bookmarkStart", "w:r", "w:hyperlink"}));
  // The full text shows that the runs kept their own contents, which a list of names cannot: "one"
  // stays before the bookmark and "two" after it.
  EXPECT_EQ(PrintedXml(first->GetNode()),
            "<w:p>\n\t<w:pPr/>\n\t<w:r>\n\t\t<w:t>one</w:t>\n\t</w:r>\n\t<w:bookmarkStart/>\n"
            "\t<w:r>\n\t\t<w:t>two</w:t>\n\t</w:r>\n\t<w:hyperlink/>\n</w:p>\n");
  EXPECT_TRUE(CheckWmlOrder(PrintedXml(root.GetNode())).empty());
  (void)last;
}

TEST(SchemaOrder, AUniqueChildSetAgainReplacesTheEarlierOne) {
  CXmlDocument doc;
  wml::CParagraphProperties pPr(&doc);
  pPr.AddKeepNext(true);
  pPr.AddBidi(true);
  // The second call leaves one w:keepNext with the new value "off", and it stands before w:bidi
  // although it was set later.
  pPr.AddKeepNext(false);
  EXPECT_EQ(PrintedXml(pPr.GetNode()),
            "<w:pPr>\n\t<w:keepNext w:val=\"off\"/>\n\t<w:bidi w:val=\"on\"/>\n</w:pPr>\n");

  // A replaced property element loses what it held; attribute groups keep
  // one element and move the attribute set again to the end.
  auto rPr = pPr.AddRPr();
  rPr->AddSz(20);
  // The size set through the first w:rPr is gone after this call, so callers should add such an
  // element once and keep the pointer they got.
  EXPECT_TRUE(ChildNames(*pPr.AddRPr()).empty());
  pPr.SetSpacingLineRule(1);
  pPr.SetSpacingLine(14);
  // Rule 1 is written first, then the line height, then rule 5. The result is one w:lineRule
  // attribute with the value "auto", now standing after w:line.
  pPr.SetSpacingLineRule(5);
  CXmlNode spacing(&doc, pPr.FindChild("w:spacing"));
  EXPECT_EQ(AttributeNames(spacing), (Names{"w:line", "w:lineRule"}));
  EXPECT_EQ(spacing.GetAttribute("w:lineRule"), "auto");
  // Three setter calls share a single w:spacing element; a second one would break the rule that
  // the child is unique.
  EXPECT_EQ(pPr.GetChildren("w:spacing").size(), 1u);
}

TEST(SchemaOrder, GivenElementsGoWhereTheirNamesBelong) {
  CXmlDocument doc;
  wml::CTableProperties tblPr(&doc);
  tblPr.AddTblLook(0x0660);
  // A bottom border handed to the top-border setter is placed as a bottom
  // border, before the inner lines and after the top.
  tblPr.AddInsideHBorder();
  tblPr.SetTopBorder(std::make_shared<wml::CBorder>(&doc, "w:bottom"));
  // This call adds w:top beside the bottom border given above and does not replace it, since the
  // name of the element decides which child it is.
  tblPr.AddTopBorder();
  CXmlNode borders(&doc, tblPr.FindChild("w:tblBorders"));
  EXPECT_EQ(ChildNames(borders), (Names{"w:top", "w:bottom", "w:insideH"}));
  EXPECT_EQ(ChildNames(tblPr), (Names{"w:tblBorders", "w:tblLook"}));

  // Here the paragraph wraps a node that already exists, and placement works the same as for one
  // the class creates itself.
  wml::CParagraph p(&doc, CXmlNode::NewElement(&doc, "w:p").GetNode());
  p.AddRun();
  // A ready-made properties element goes through the same placement as one from AddPPr, so it
  // lands before the run that is already there.
  p.SetPPr(std::make_shared<wml::CParagraphProperties>(&doc));
  EXPECT_EQ(ChildNames(p), (Names{"w:pPr", "w:r"}));
}

TEST(SchemaOrder, KeysComeFromTheParentsSequence) {
  // Only the relation between two keys of the same parent matters, so the numbers themselves are
  // not pinned down.
  EXPECT_LT(wml::ChildOrderKey("w:pPr", "w:spacing"), wml::ChildOrderKey("w:pPr", "w:jc"));
  EXPECT_LT(wml::ChildOrderKey("w:settings", "w:hideSpellingErrors"),
            wml::ChildOrderKey("w:settings", "w:compat"));
  // One choice group, one key; a child the sequence does not name goes last;
  // a parent without a sequence keeps call order.
  EXPECT_EQ(wml::ChildOrderKey("w:r", "w:t"), wml::ChildOrderKey("w:r", "w:pict"));
  EXPECT_EQ(wml::ChildOrderKey("w:pPr", "w:unknown"), wml::kUnlistedChildKey);
  // With equal keys for its children nothing is reordered, so such a parent gives its children in
  // the order they were added.
  EXPECT_EQ(wml::ChildOrderKey("v:shape", "v:stroke"), 0);
  // Builders add children the classes do not offer at their place too.
  CXmlDocument doc;
  wml::CParagraphProperties pPr(&doc);
  pPr.AddJc(1);
  pPr.AddKeepNext(true);
  // The child is placed by its name alone: w:numPr lands between w:keepNext and w:jc, both of
  // which were there before it.
  pPr.AddChildInOrder("w:numPr", true);
  EXPECT_EQ(ChildNames(pPr), (Names{"w:keepNext", "w:numPr", "w:jc"}));
}

}  // namespace

namespace {

TEST(SchemaOrder, TheCheckerCatchesChildrenOutOfPlace) {
  struct Case {
    const char* xml;
    // The expected count and not just pass or fail: one misplaced child must give one report. An
    // unknown child such as w:madeUp and text that does not parse count as one problem too, so
    // broken output cannot pass as well ordered.
    size_t problems;
  } cases[] = {
      {"<w:pPr><w:spacing/><w:jc/></w:pPr>", 0},
      {"<w:pPr><w:jc/><w:spacing/></w:pPr>", 1},
      {"<w:sectPr><w:pgSz/><w:type/></w:sectPr>", 1},
      {"<w:tr><w:tc><w:p/></w:tc><w:trPr/></w:tr>", 1},
      {"<w:p><w:r/><w:pPr/></w:p>", 1},
      {"<w:rPr><w:madeUp/></w:rPr>", 1},
      {"<w:tbl><w:tblPr/><w:tblGrid/><w:tr/><w:bookmarkStart/><w:tr/></w:tbl>", 0},
      {"<w:settings><w:compat/><w:hideSpellingErrors/></w:settings>", 1},
      {"<w:pPr><w:jc/>", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vantrel::testing::CheckWmlOrder(c.xml).size(), c.problems) << c.xml;
  }
}

}  // namespace
